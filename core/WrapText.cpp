// Breaking text into lines that fit a width.
#include "core/WrapText.h"

namespace {

// Bytes in the UTF-8 character that starts at text.
size_t characterLength(const char* text)
{
    // The first byte is counted unchecked, so a stray continuation byte still moves the caller
    // forward.
    size_t length = 1;
    while (text[length] && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) length++;
    return length;
}

}  // namespace

void wrapText(const char* text, const std::function<bool(const std::string&)>& fits, std::vector<std::string>& lines)
{
    lines.clear();
    std::string line;
    for (const char* c = text;;) {
        if (*c == '\r') {
            c++;
            continue;
        }
        if (*c == '\n' || *c == 0) {
            // The end of the text also closes a line, so empty text gives one empty line, as does
            // a final line feed.
            lines.push_back(line);
            line.clear();
            if (*c == 0) return;
            c++;
            continue;
        }
        const size_t length = characterLength(c);
        const size_t before = line.size();
        line.append(c, length);
        c += length;
        if (before == 0 || fits(line)) continue;
        const size_t space = line.rfind(' ');
        if (space != std::string::npos && space > 0) {
            std::string head = line.substr(0, space + 1);
            // If four characters fit, "abcd " breaks at its own last space: the head is too wide
            // with it and becomes "abcd". The guard space > 0 keeps the head from ending up empty.
            if (!fits(head)) head.pop_back();
            lines.push_back(head);
            line.erase(0, space + 1);
        } else {
            lines.push_back(line.substr(0, before));
            line.erase(0, before);
        }
    }
}
