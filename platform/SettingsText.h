#pragma once
// The settings file's text: a registry export (REGEDIT4) with keys and typed values.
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

struct SettingsKey {
    std::string path;  // e.g. "HKEY_LOCAL_MACHINE\SOFTWARE\Zorva"
    std::vector<SettingsValue> values;
};

struct SettingsDocument {
    std::vector<SettingsKey> keys;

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

// False when the text is not a registry export of the forms written here:
// "name"=dword:XXXXXXXX, "name"="text", "name"=hex:.., "name"=hex(N):.., @= for
// the unnamed value. Strings escape \\, \", line feed as \n and return as \r.
bool parseSettings(const std::string& text, SettingsDocument& document, std::vector<size_t>* badLines = nullptr);
std::string formatSettings(const SettingsDocument& document);
