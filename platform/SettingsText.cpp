// Parsing and writing the settings file's registry-export text.
#include "platform/SettingsText.h"

#include <cstdio>
#include <cstring>
#include <utility>

// Folds only ASCII letters, so other bytes must match exactly. It has to agree with foldedName, or
// a lookup by scan and one by index would differ.
static bool equalNoCase(const std::string& a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; i++) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return false;
    }
    return true;
}

// Returns the first match. The pointer goes into keys, so adding a key can invalidate it.
SettingsKey* SettingsDocument::findKey(const std::string& path)
{
    for (SettingsKey& key : keys)
        if (equalNoCase(key.path, path.c_str())) return &key;
    return nullptr;
}

const SettingsKey* SettingsDocument::findKey(const std::string& path) const
{
    return const_cast<SettingsDocument*>(this)->findKey(path);
}

SettingsValue* findValue(SettingsKey& key, const char* name)
{
    for (SettingsValue& value : key.values)
        if (equalNoCase(value.name, name)) return &value;
    return nullptr;
}

const SettingsValue* findValue(const SettingsKey& key, const char* name)
{
    return findValue(const_cast<SettingsKey&>(key), name);
}

// The map key for names and paths: "Sound" and "SOUND" both give "sound". Bytes outside A to Z
// stay as they are.
std::string foldedName(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return folded;
}

ValueIndex::ValueIndex(const SettingsKey& key)
{
    positions.reserve(key.values.size());
    // emplace keeps the first of two equal names, the one findValue would return as well.
    for (size_t i = 0; i < key.values.size(); i++) positions.emplace(foldedName(key.values[i].name), i);
}

// Positions are plain indexes into key.values, so they hold only while values are added through
// store; erasing one would shift those behind it.
SettingsValue* ValueIndex::find(SettingsKey& key, const std::string& name) const
{
    auto found = positions.find(foldedName(name));
    return found == positions.end() ? nullptr : &key.values[found->second];
}

void ValueIndex::store(SettingsKey& key, SettingsValue value)
{
    // Tries the position the value would get if appended. When the name is already there, emplace
    // changes nothing and returns the old position, so the later type and data replace the earlier
    // ones while the first spelling and place stay.
    auto placed = positions.emplace(foldedName(value.name), key.values.size());
    if (placed.second) {
        key.values.push_back(std::move(value));
    } else {
        SettingsValue& existing = key.values[placed.first->second];
        existing.type = value.type;
        existing.data = std::move(value.data);
    }
}

namespace {

// UTF-16LE (its mark already skipped) as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string fromUtf16(const std::string& bytes, size_t at)
{
    std::string out;
    // Low byte first: the bytes 3D D8 give 0xD83D.
    auto unit = [&](size_t i) { return uint32_t(uint8_t(bytes[i])) | uint32_t(uint8_t(bytes[i + 1])) << 8; };
    // An odd byte at the end is no whole unit and is dropped.
    for (size_t i = at; i + 1 < bytes.size(); i += 2) {
        uint32_t c = unit(i);
        // A high surrogate joins the low one after it, if that unit is complete: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i skips the second half.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        // One to four bytes by size, six bits in each byte after the first: U+00E9 becomes C3 A9,
        // U+20AC becomes E2 82 AC.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The line without the white space around it.
std::string trimmed(const std::string& line)
{
    size_t first = 0, last = line.size();
    while (first < last && isBlank(line[first])) first++;
    while (last > first && isBlank(line[last - 1])) last--;
    return line.substr(first, last - first);
}

// Reads one line at a time; a hex list ending in a backslash goes on in the
// next line. Comments and lines that do not parse wait in kept for their
// place: above the next key's line, or before the next value of the key.
class Parser {
public:
    // Keeps a reference, so the text must outlive the parser.
    explicit Parser(const std::string& text) : text(text) {}

    // Returns false only when some line was bad and no key line parsed. An empty file, or one of
    // comments alone, is therefore usable, and a few bad lines do not cost the user the rest.
    bool parse(SettingsDocument& document, std::vector<BadLine>& badLines)
    {
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
        std::string raw;
        bool headerLooked = false, usable = false;
        while (nextLine(raw)) {
            // Taken before parsing, because a hex value that goes on in further lines moves
            // lineNumber ahead.
            const size_t number = lineNumber;
            const std::string line = trimmed(raw);
            if (line.empty()) continue;
            if (line[0] == ';') {
                kept.push_back(raw);
                continue;
            }
            // Only the first line that is neither blank nor a comment can be the header; if it is
            // something else, it is parsed like the others.
            if (!headerLooked) {
                headerLooked = true;
                if (line == "REGEDIT4" || line == "Windows Registry Editor Version 5.00") {
                    document.header = line;
                    continue;
                }
            }
            bool parsed;
            if (line[0] == '[') {
                parsed = parseKey(line, document);
                usable = usable || parsed;
            } else {
                // nextPart adds each continuation line to consumed, so a value that fails halfway
                // is reported and kept with all its lines.
                consumed = raw;
                parsed = current != NO_KEY && parseValue(line, document.keys[current], valueIndexes[current]);
                raw = consumed;
            }
            if (!parsed) {
                badLines.push_back({number, raw});
                kept.push_back(raw);
            }
        }
        // Lines still waiting have no value after them. They go to the end of the current key or,
        // when the last key line was bad or there was none, to the end of the document; a bad key
        // line takes the lines below it along.
        if (current != NO_KEY) {
            for (std::string& line : kept) document.keys[current].kept.push_back({std::move(line), "", true});
        } else {
            document.trailing = std::move(kept);
        }
        return usable || badLines.empty();
    }

private:
    bool nextLine(std::string& line)
    {
        if (at >= text.size()) return false;
        lineNumber++;
        // The last line may lack its newline: in "a\nb" the second call finds none, takes "b" and
        // moves at to 4, past the end, so the next call returns false.
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        line.assign(text, at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        return true;
    }

    // The next line of a value that goes on.
    bool nextPart(std::string& line)
    {
        if (!nextLine(line)) return false;
        consumed += "\n" + line;
        return true;
    }

    // A key line, which the values after it belong to; after one that does
    // not parse they belong to none.
    bool parseKey(const std::string& line, SettingsDocument& document)
    {
        // Cleared before the checks, so that values below a bad key line are not stored in the key
        // before it.
        current = NO_KEY;
        // Refuses "[]" and the "[-path]" form, which in registry files deletes a key; such a line
        // is kept as text.
        if (line.back() != ']' || line.size() < 3 || line[1] == '-') return false;
        std::string path = line.substr(1, line.size() - 2);
        // A path met again, in whatever case, continues the key it named first, so its values
        // merge. Lines waiting above the repeated key line then stay in kept for the next value or
        // the key's end.
        auto placed = keyPositions.emplace(foldedName(path), document.keys.size());
        if (placed.second) {
            document.keys.push_back({path, {}, {}, {}});
            document.keys.back().above = std::move(kept);
            // A moved-from vector has no guaranteed content, so it is emptied before new lines are
            // added.
            kept.clear();
            // Grows together with document.keys, since parse uses one index for both.
            valueIndexes.emplace_back();
        }
        current = placed.first->second;
        return true;
    }

    bool parseValue(const std::string& line, SettingsKey& key, ValueIndex& index)
    {
        size_t i = 0;
        std::string name;
        // @ stands for the key's unnamed value, stored with an empty name.
        if (line[0] == '@') {
            i = 1;
        } else if (!parseQuoted(line, i, name)) {
            return false;
        }
        while (i < line.size() && isBlank(line[i])) i++;
        if (i >= line.size() || line[i] != '=') return false;
        i++;
        while (i < line.size() && isBlank(line[i])) i++;
        SettingsValue value{name, REG_SZ, {}};
        std::string rest = line.substr(i);
        if (!rest.empty() && rest[0] == '"') {
            std::string s;
            size_t j = 0;
            // Text behind the closing quote makes the line bad rather than being lost on the next
            // save.
            if (!parseQuoted(rest, j, s) || j != rest.size()) return false;
            value.data.assign(s.begin(), s.end());
            // Stored with its terminator, as RegistryKey::setString stores it.
            value.data.push_back(0);
        } else if (rest.compare(0, 6, "dword:") == 0) {
            value.type = REG_DWORD;
            uint32_t number;
            if (!parseHexNumber(rest.substr(6), 8, number)) return false;
            // Lowest byte first: dword:0000012c is stored as 2c 01 00 00.
            for (int b = 0; b < 4; b++) value.data.push_back(uint8_t(number >> (8 * b)));
        } else if (!parseHexList(rest, value)) {
            return false;
        }
        const std::string folded = foldedName(value.name);
        // Reached only once the value has parsed; after a failure the waiting lines stay in kept,
        // followed by the bad line itself. The folded name lets formatSettings find the value
        // again.
        for (std::string& line : kept) key.kept.push_back({std::move(line), folded, false});
        kept.clear();
        index.store(key, std::move(value));
        return true;
    }

    // A double-quoted text starting at line[i]; i ends behind the closing quote.
    static bool parseQuoted(const std::string& line, size_t& i, std::string& out)
    {
        if (i >= line.size() || line[i] != '"') return false;
        for (i++; i < line.size(); i++) {
            char c = line[i];
            if (c == '"') {
                i++;
                return true;
            }
            if (c == '\\') {
                if (++i >= line.size()) return false;
                // An unknown escape fails the whole text, so the line is kept as it stands instead
                // of being rewritten with another meaning.
                switch (line[i]) {
                case '\\': out += '\\'; break;
                case '"': out += '"'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                default: return false;
                }
            } else {
                out += c;
            }
        }
        return false;
    }

    // No sign, space or prefix is accepted. The callers' limit of 8 digits keeps the sum within 32
    // bits; "7f" gives 7 * 16 + 15 = 127. number may already be changed when this returns false.
    static bool parseHexNumber(const std::string& digits, size_t maxDigits, uint32_t& number)
    {
        if (digits.empty() || digits.size() > maxDigits) return false;
        number = 0;
        for (char c : digits) {
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            number = number * 16 + uint32_t(d);
        }
        return true;
    }

    // hex:aa,bb or hex(N):aa,bb with continuation lines.
    bool parseHexList(std::string rest, SettingsValue& value)
    {
        size_t colon;
        if (rest.compare(0, 4, "hex:") == 0) {
            value.type = REG_BINARY;
            colon = 3;
        } else if (rest.compare(0, 4, "hex(") == 0) {
            // For "hex(7):01" close is 5, so the type is the one digit at 4 and the colon is at 6.
            size_t close = rest.find("):");
            if (close == std::string::npos || !parseHexNumber(rest.substr(4, close - 4), 8, value.type)) return false;
            colon = close + 1;
        } else {
            return false;
        }
        std::string list = rest.substr(colon + 1);
        // The backslash is cut off and the next line joined without its indentation, so "01,\"
        // followed by "  02" becomes "01,02". A file that ends after a backslash makes the value
        // bad.
        while (!list.empty() && list.back() == '\\') {
            list.pop_back();
            std::string next;
            if (!nextPart(next)) return false;
            list += trimmed(next);
        }
        size_t i = 0;
        // An empty list is skipped and gives a value without data, which appendValue can write.
        while (i < list.size()) {
            size_t comma = list.find(',', i);
            if (comma == std::string::npos) comma = list.size();
            uint32_t byte;
            if (!parseHexNumber(list.substr(i, comma - i), 2, byte)) return false;
            value.data.push_back(uint8_t(byte));
            i = comma + 1;
            // A comma at the very end would otherwise pass, as the loop would stop before seeing
            // the missing byte. Without one, comma equals the size and this test does not hold.
            if (comma + 1 == list.size()) return false;
        }
        return true;
    }

    static constexpr size_t NO_KEY = size_t(-1);

    const std::string& text;
    size_t at = 0, lineNumber = 0;
    std::string consumed;  // the lines of the value being read, as they stand
    // Keys by folded path, each with the index of its values; current is the
    // last key line's, NO_KEY after one that did not parse.
    std::unordered_map<std::string, size_t> keyPositions;
    std::vector<ValueIndex> valueIndexes;
    size_t current = NO_KEY;
    std::vector<std::string> kept;
};

// The reverse of parseQuoted. Line breaks must be escaped because the parser splits the text into
// lines before it looks at quotes.
void appendQuoted(std::string& out, const char* s, size_t n)
{
    out += '"';
    for (size_t i = 0; i < n; i++) {
        switch (s[i]) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += s[i];
        }
    }
    out += '"';
}

// A string whose only zero byte is its terminator.
bool isPlainString(const std::vector<uint8_t>& data)
{
    return !data.empty() && data.back() == 0 && std::memchr(data.data(), 0, data.size()) == &data.back();
}

// Uses the quoted or dword form only where it reads back as the same bytes; the rest, such as a
// string without a terminator or a dword of 3 bytes, is written as hex with its type.
void appendValue(std::string& out, const SettingsValue& value)
{
    if (value.name.empty()) out += '@';
    else appendQuoted(out, value.name.data(), value.name.size());
    out += '=';
    char buffer[32];
    if (value.type == REG_SZ && isPlainString(value.data)) {
        appendQuoted(out, reinterpret_cast<const char*>(value.data.data()), value.data.size() - 1);
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        uint32_t number = 0;
        // Starts at the highest byte, undoing the stored order: 2c 01 00 00 is written as
        // 0000012c.
        for (int b = 3; b >= 0; b--) number = number << 8 | value.data[b];
        std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
        out += buffer;
    } else {
        if (value.type == REG_BINARY) {
            out += "hex:";
        } else {
            std::snprintf(buffer, sizeof buffer, "hex(%x):", value.type);
            out += buffer;
        }
        // The whole list goes on one line, however long; continuation lines are only read.
        for (size_t i = 0; i < value.data.size(); i++) {
            std::snprintf(buffer, sizeof buffer, i ? ",%02x" : "%02x", value.data[i]);
            out += buffer;
        }
    }
    out += '\n';
}

} // namespace

bool parseSettings(const std::string& text, SettingsDocument& document, std::vector<BadLine>* badLines)
{
    document = SettingsDocument();
    std::vector<BadLine> bad;
    // The bytes FF FE mark UTF-16LE, which is decoded first so that the parser sees only byte
    // text.
    const bool wide = text.compare(0, 2, "\xFF\xFE") == 0;
    // A named variable, since the parser refers to it until parse is done.
    const std::string decoded = wide ? fromUtf16(text, 2) : std::string();
    Parser parser(wide ? decoded : text);
    const bool usable = parser.parse(document, bad);
    // Drops a header or lines already taken, so that the caller gets an empty document.
    if (!usable) document = SettingsDocument();
    if (badLines) *badLines = std::move(bad);
    return usable;
}

std::string formatSettings(const SettingsDocument& document)
{
    std::string out = document.header + "\n";
    for (const SettingsKey& key : document.keys) {
        out += "\n";
        for (const std::string& line : key.above) out += line + "\n";
        out += "[" + key.path + "]\n";
        if (key.kept.empty()) {
            for (const SettingsValue& value : key.values) appendValue(out, value);
            continue;
        }
        // Each kept line before its value; the others at the end.
        std::unordered_map<std::string, std::vector<const KeptLine*>> before;
        // Grouped by folded value name. The pointers lead into key.kept, which does not change
        // here.
        for (const KeptLine& line : key.kept)
            if (!line.atEnd) before[line.before].push_back(&line);
        for (const SettingsValue& value : key.values) {
            auto found = before.find(foldedName(value.name));
            if (found != before.end()) {
                for (const KeptLine* line : found->second) out += line->text + "\n";
                // What remains in before after this loop belongs to values no longer in the key;
                // the loop below writes those lines at the key's end, so a comment survives the
                // deletion of its value.
                before.erase(found);
            }
            appendValue(out, value);
        }
        for (const KeptLine& line : key.kept)
            if (line.atEnd || before.count(line.before)) out += line.text + "\n";
    }
    // Sets the trailing lines apart from the last key.
    if (!document.trailing.empty() && !document.keys.empty()) out += "\n";
    for (const std::string& line : document.trailing) out += line + "\n";
    return out;
}
