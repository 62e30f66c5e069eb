#pragma once
// The settings file's text: a registry export (REGEDIT4, or "Windows
// Registry Editor Version 5.00") with keys and typed values.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;

struct SettingsValue {
    std::string name;
    uint32_t type;
    std::vector<uint8_t> data;  // a REG_SZ keeps its terminating zero
};

// A line kept as it stood when the file is written again: a comment, or
// one that did not parse. It stands before the value whose folded name is
// before, or at the end of its key when there is no such value (any more).
struct KeptLine {
    std::string text;
    std::string before;
    bool atEnd;
};

struct SettingsKey {
    std::string path;  // e.g. "HKEY_LOCAL_MACHINE\SOFTWARE\Zorva"
    std::vector<SettingsValue> values;
    std::vector<std::string> above;  // kept lines above the key's line
    std::vector<KeptLine> kept;
};

struct SettingsDocument {
    std::string header = "REGEDIT4";
    std::vector<SettingsKey> keys;
    std::vector<std::string> trailing;  // kept lines after the last key's end

    // Names compare without regard to ASCII case, as the registry does.
    SettingsKey* findKey(const std::string& path);
    const SettingsKey* findKey(const std::string& path) const;
};

SettingsValue* findValue(SettingsKey& key, const char* name);
const SettingsValue* findValue(const SettingsKey& key, const char* name);

// The name with ASCII letters in lower case: equal for names the registry takes as one.
std::string foldedName(const std::string& name);

// Where each value of one key stands, by folded name, for many lookups in
// one key. It stays right while values are stored through it and none removed.
class ValueIndex {
public:
    ValueIndex() = default;
    explicit ValueIndex(const SettingsKey& key);

    SettingsValue* find(SettingsKey& key, const std::string& name) const;
    // A value of the same name takes the new type and data and keeps its
    // name and place; any other goes to the end.
    void store(SettingsKey& key, SettingsValue value);

private:
    std::unordered_map<std::string, size_t> positions;
};

// A line that did not parse: its number from 1, and its text.
struct BadLine {
    size_t number;
    std::string text;
};

// Reads what the registry editor imports: a header line, [key] lines, and
// values "name"=dword:XXXXXXXX, "name"="text", "name"=hex:.., "name"=hex(N):..,
// @= for the unnamed value, with white space around "=" and at line ends;
// ";" comments; UTF-8 (with or without its mark) or UTF-16LE with its mark.
// Strings escape \\, \", line feed as \n and return as \r. A line that
// does not parse is kept (and listed in badLines, when given) and the
// others are read. False, with an empty document, when the text has such
// lines and no key: nothing of it is usable.
bool parseSettings(const std::string& text, SettingsDocument& document, std::vector<BadLine>* badLines = nullptr);
std::string formatSettings(const SettingsDocument& document);
