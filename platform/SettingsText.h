#pragma once
// The settings file's text: a registry export (REGEDIT4) with keys and typed values.
#include <cstdint>
#include <string>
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

// False when the text is not a registry export of the forms written here:
// "name"=dword:XXXXXXXX, "name"="text", "name"=hex:.., "name"=hex(N):.., @= for
// the unnamed value. Strings escape \\, \", line feed as \n and return as \r.
bool parseSettings(const std::string& text, SettingsDocument& document);
std::string formatSettings(const SettingsDocument& document);
