#include "platform/SettingsText.h"

#include <cstdio>
#include <cstring>
#include <utility>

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
    for (size_t i = 0; i < key.values.size(); i++) positions.emplace(foldedName(key.values[i].name), i);
}

SettingsValue* ValueIndex::find(SettingsKey& key, const std::string& name) const
{
    auto found = positions.find(foldedName(name));
    return found == positions.end() ? nullptr : &key.values[found->second];
}

void ValueIndex::store(SettingsKey& key, SettingsValue value)
{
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

// Reads one line at a time; a hex list ending in a backslash goes on in the next line.
class Parser {
public:
    explicit Parser(const std::string& text) : text(text) {}

    bool parse(SettingsDocument& document)
    {
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
        std::string line;
        bool sawHeader = false;
        while (nextLine(line)) {
            if (line.empty() || line[0] == ';') continue;
            if (!sawHeader) {
                if (line != "REGEDIT4") return false;
                sawHeader = true;
            } else if (line[0] == '[') {
                if (line.back() != ']' || line.size() < 3 || line[1] == '-') return false;
                std::string path = line.substr(1, line.size() - 2);
                auto placed = keyPositions.emplace(foldedName(path), document.keys.size());
                if (placed.second) {
                    document.keys.push_back({path, {}});
                    valueIndexes.emplace_back();
                }
                current = placed.first->second;
            } else {
                if (current == NO_KEY || !parseValue(line, document.keys[current], valueIndexes[current]))
                    return false;
            }
        }
        return sawHeader || document.keys.empty();
    }

private:
    bool nextLine(std::string& line)
    {
        if (at >= text.size()) return false;
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        line.assign(text, at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        return true;
    }

    bool parseValue(const std::string& line, SettingsKey& key, ValueIndex& index)
    {
        size_t i = 0;
        std::string name;
        if (line[0] == '@') {
            i = 1;
        } else if (!parseQuoted(line, i, name)) {
            return false;
        }
        if (i >= line.size() || line[i] != '=') return false;
        i++;
        SettingsValue value{name, REG_SZ, {}};
        std::string rest = line.substr(i);
        if (!rest.empty() && rest[0] == '"') {
            std::string s;
            size_t j = 0;
            if (!parseQuoted(rest, j, s) || j != rest.size()) return false;
            value.data.assign(s.begin(), s.end());
            value.data.push_back(0);
        } else if (rest.compare(0, 6, "dword:") == 0) {
            value.type = REG_DWORD;
            uint32_t number;
            if (!parseHexNumber(rest.substr(6), 8, number)) return false;
            for (int b = 0; b < 4; b++) value.data.push_back(uint8_t(number >> (8 * b)));
        } else if (!parseHexList(rest, value)) {
            return false;
        }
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
            size_t close = rest.find("):");
            if (close == std::string::npos || !parseHexNumber(rest.substr(4, close - 4), 8, value.type)) return false;
            colon = close + 1;
        } else {
            return false;
        }
        std::string list = rest.substr(colon + 1);
        while (!list.empty() && list.back() == '\\') {
            list.pop_back();
            std::string next;
            if (!nextLine(next)) return false;
            size_t start = next.find_first_not_of(" \t");
            list += start == std::string::npos ? "" : next.substr(start);
        }
        size_t i = 0;
        while (i < list.size()) {
            size_t comma = list.find(',', i);
            if (comma == std::string::npos) comma = list.size();
            uint32_t byte;
            if (!parseHexNumber(list.substr(i, comma - i), 2, byte)) return false;
            value.data.push_back(uint8_t(byte));
            i = comma + 1;
            if (comma + 1 == list.size()) return false;
        }
        return true;
    }

    static constexpr size_t NO_KEY = size_t(-1);

    const std::string& text;
    size_t at = 0;
    // Keys by folded path, each with the index of its values; current is the last key line's.
    std::unordered_map<std::string, size_t> keyPositions;
    std::vector<ValueIndex> valueIndexes;
    size_t current = NO_KEY;
};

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
        for (size_t i = 0; i < value.data.size(); i++) {
            std::snprintf(buffer, sizeof buffer, i ? ",%02x" : "%02x", value.data[i]);
            out += buffer;
        }
    }
    out += '\n';
}

} // namespace

bool parseSettings(const std::string& text, SettingsDocument& document, std::vector<size_t>*)
{
    document.keys.clear();
    Parser parser(text);
    if (parser.parse(document)) return true;
    document.keys.clear();
    return false;
}

std::string formatSettings(const SettingsDocument& document)
{
    std::string out = "REGEDIT4\n";
    for (const SettingsKey& key : document.keys) {
        out += "\n[" + key.path + "]\n";
        for (const SettingsValue& value : key.values) appendValue(out, value);
    }
    return out;
}
