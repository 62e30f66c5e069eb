#include "platform/RegistryKey.h"

#include "platform/SettingsFile.h"

#include <cstring>

static std::string fullPath(const char* path) { return std::string("HKEY_LOCAL_MACHINE\\") + path; }

static int loadResult(SettingsLoad load)
{
    return load == SettingsLoad::UNREADABLE ? REGISTRY_ACCESS_DENIED : REGISTRY_OK;
}

int RegistryKey::open(const char* keyPath)
{
    SettingsDocument document;
    SettingsLoad load = loadSettings(document);
    if (load == SettingsLoad::UNREADABLE) return REGISTRY_ACCESS_DENIED;
    std::string full = fullPath(keyPath);
    if (!document.findKey(full)) return REGISTRY_NOT_FOUND;
    path = full;
    held = true;
    return REGISTRY_OK;
}

int RegistryKey::create(const char* keyPath)
{
    SettingsDocument document;
    SettingsLoad load = loadSettings(document);
    if (load == SettingsLoad::UNREADABLE) return REGISTRY_ACCESS_DENIED;
    std::string full = fullPath(keyPath);
    if (!document.findKey(full)) {
        document.keys.push_back({full, {}});
        if (!saveSettings(document, load)) return REGISTRY_WRITE_FAULT;
    }
    path = full;
    held = true;
    return REGISTRY_OK;
}

int RegistryKey::readKey(SettingsDocument& document, const SettingsKey*& key) const
{
    if (!held) return REGISTRY_INVALID_HANDLE;
    int result = loadResult(loadSettings(document));
    if (result != REGISTRY_OK) return result;
    key = document.findKey(path);
    return key ? REGISTRY_OK : REGISTRY_NOT_FOUND;
}

int RegistryKey::readDword(const char* name, uint32_t& value) const
{
    SettingsDocument document;
    const SettingsKey* key;
    int result = readKey(document, key);
    if (result != REGISTRY_OK) return result;
    const SettingsValue* found = findValue(*key, name);
    if (!found) return REGISTRY_NOT_FOUND;
    // Little-endian, as the file stores a DWORD; bytes past short data stay.
    for (size_t b = 0; b < 4 && b < found->data.size(); b++)
        value = (value & ~(0xFFu << (8 * b))) | uint32_t(found->data[b]) << (8 * b);
    return REGISTRY_OK;
}

int RegistryKey::setValue(const char* name, uint32_t type, const uint8_t* data, uint32_t size)
{
    if (!held) return REGISTRY_INVALID_HANDLE;
    SettingsDocument document;
    SettingsLoad load = loadSettings(document);
    if (load == SettingsLoad::UNREADABLE) return REGISTRY_ACCESS_DENIED;
    SettingsKey* key = document.findKey(path);
    if (!key) {
        document.keys.push_back({path, {}});
        key = &document.keys.back();
    }
    SettingsValue* value = findValue(*key, name);
    if (!value) {
        key->values.push_back({name, type, {}});
        value = &key->values.back();
    }
    value->type = type;
    value->data.assign(data, data + size);
    return saveSettings(document, load) ? REGISTRY_OK : REGISTRY_WRITE_FAULT;
}

int RegistryKey::setDword(const char* name, uint32_t value)
{
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return setValue(name, REG_DWORD, bytes, 4);
}

int RegistryKey::setString(const char* name, const char* value)
{
    return setValue(name, REG_SZ, reinterpret_cast<const uint8_t*>(value), uint32_t(std::strlen(value) + 1));
}

int RegistryKey::deleteValue(const char* name)
{
    if (!held) return REGISTRY_INVALID_HANDLE;
    SettingsDocument document;
    SettingsLoad load = loadSettings(document);
    if (load == SettingsLoad::UNREADABLE) return REGISTRY_ACCESS_DENIED;
    SettingsKey* key = document.findKey(path);
    SettingsValue* value = key ? findValue(*key, name) : nullptr;
    if (!value) return REGISTRY_NOT_FOUND;
    key->values.erase(key->values.begin() + (value - key->values.data()));
    return saveSettings(document, load) ? REGISTRY_OK : REGISTRY_WRITE_FAULT;
}

int RegistryKey::queryInfo(uint32_t& valueCount, uint32_t& longestName, uint32_t& longestData) const
{
    SettingsDocument document;
    const SettingsKey* key;
    int result = readKey(document, key);
    if (result != REGISTRY_OK) return result;
    valueCount = uint32_t(key->values.size());
    longestName = longestData = 0;
    for (const SettingsValue& value : key->values) {
        if (value.name.size() > longestName) longestName = uint32_t(value.name.size());
        if (value.data.size() > longestData) longestData = uint32_t(value.data.size());
    }
    return REGISTRY_OK;
}

int RegistryKey::enumValue(uint32_t index, char* name, uint32_t nameSize, uint32_t& type, uint8_t* data,
                           uint32_t& dataSize) const
{
    SettingsDocument document;
    const SettingsKey* key;
    int result = readKey(document, key);
    if (result != REGISTRY_OK) return result;
    if (index >= key->values.size()) return REGISTRY_NO_MORE_ITEMS;
    const SettingsValue& value = key->values[index];
    if (value.name.size() + 1 > nameSize) return REGISTRY_MORE_DATA;
    std::memcpy(name, value.name.c_str(), value.name.size() + 1);
    type = value.type;
    uint32_t size = uint32_t(value.data.size());
    bool fits = size <= dataSize;
    if (data && fits && size) std::memcpy(data, value.data.data(), size);
    dataSize = size;
    return data && !fits ? REGISTRY_MORE_DATA : REGISTRY_OK;
}
