#include "platform/RegistryKey.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The registry's key.
struct RegistryKey::State {
    HKEY handle = nullptr;
    bool held = false;
    // Why the latest write failed; empty after one that succeeded.
    std::string error;
};

namespace {

// The latest failed write of the process.
std::string lastWriteFailure;

// Records why a write under the user's key failed; the first failure of a run
// also goes to standard error.
const std::string& failWrite(const char* path, LONG code)
{
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, DWORD(code), 0, text,
                   sizeof text, nullptr);
    std::string reason = text;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
    const bool first = lastWriteFailure.empty();
    lastWriteFailure = std::string("cannot save settings to HKEY_CURRENT_USER\\") + path + ": " + reason;
    if (first) std::fprintf(stderr, "zorva-chess: %s\n", lastWriteFailure.c_str());
    return lastWriteFailure;
}

// The user's key at path, else (read only) the machine's.
LONG openEither(const char* path, HKEY& key)
{
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &key);
    if (result == ERROR_FILE_NOT_FOUND) result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key);
    return result;
}

}  // namespace

RegistryKey::RegistryKey() : state(std::make_unique<State>()) {}

RegistryKey::~RegistryKey() { close(); }

bool RegistryKey::isOpen() const { return state->held; }

const std::string& RegistryKey::lastError() const { return state->error; }

int RegistryKey::open(const char* path)
{
    HKEY key;
    const LONG result = openEither(path, key);
    if (result != ERROR_SUCCESS) return int(result);
    close();
    state->handle = key;
    state->held = true;
    return REGISTRY_OK;
}

int RegistryKey::create(const char* path)
{
    HKEY key;
    const LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                        nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS) {
        state->error = failWrite(path, result);
        return int(result);
    }
    state->error.clear();
    close();
    state->handle = key;
    state->held = true;
    return REGISTRY_OK;
}

int RegistryKey::close()
{
    if (!state->held) return REGISTRY_OK;
    const LONG result = RegCloseKey(state->handle);
    state->handle = nullptr;
    state->held = false;
    return int(result);
}

int RegistryKey::readDword(const char* name, uint32_t& value) const
{
    if (!state->held) return REGISTRY_INVALID_HANDLE;
    uint8_t data[4];
    DWORD size = sizeof data;
    const LONG result = RegQueryValueExA(state->handle, name, nullptr, nullptr, data, &size);
    if (result != ERROR_SUCCESS) return int(result);
    // Shorter data goes over the low bytes; the rest of value stays.
    std::memcpy(&value, data, size);
    return REGISTRY_OK;
}

int RegistryKey::readValues(const char* path, SettingsKey& values)
{
    RegistryKey key;
    int result = key.open(path);
    if (result != REGISTRY_OK) return result;
    uint32_t count, longestName, longestData;
    result = key.queryInfo(count, longestName, longestData);
    if (result != REGISTRY_OK) return result;
    values.path = path;
    values.values.clear();
    std::vector<char> name(longestName + 1);
    for (uint32_t i = 0; i < count; i++) {
        SettingsValue value;
        value.data.resize(longestData + 1);
        uint32_t size = uint32_t(value.data.size());
        if (key.enumValue(i, name.data(), uint32_t(name.size()), value.type, value.data.data(), size) != REGISTRY_OK)
            continue;
        value.name = name.data();
        value.data.resize(size);
        values.values.push_back(value);
    }
    return REGISTRY_OK;
}

int RegistryKey::setDword(const char* name, uint32_t value)
{
    if (!state->held) return REGISTRY_INVALID_HANDLE;
    return int(RegSetValueExA(state->handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4));
}

int RegistryKey::setString(const char* name, const char* value)
{
    if (!state->held) return REGISTRY_INVALID_HANDLE;
    return int(RegSetValueExA(state->handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                              DWORD(std::strlen(value) + 1)));
}

int RegistryKey::deleteValue(const char* name)
{
    if (!state->held) return REGISTRY_INVALID_HANDLE;
    return int(RegDeleteValueA(state->handle, name));
}

int RegistryKey::queryInfo(uint32_t& valueCount, uint32_t& longestName, uint32_t& longestData) const
{
    if (!state->held) return REGISTRY_INVALID_HANDLE;
    DWORD count = 0, name = 0, data = 0;
    const LONG result = RegQueryInfoKeyA(state->handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                         &name, &data, nullptr, nullptr);
    if (result != ERROR_SUCCESS) return int(result);
    valueCount = count;
    longestName = name;
    longestData = data;
    return REGISTRY_OK;
}

int RegistryKey::enumValue(uint32_t index, char* name, uint32_t nameSize, uint32_t& type, uint8_t* data,
                           uint32_t& dataSize) const
{
    if (!state->held) return REGISTRY_INVALID_HANDLE;
    DWORD nameLength = nameSize, valueType = 0, size = dataSize;
    const LONG result = RegEnumValueA(state->handle, index, name, &nameLength, nullptr, &valueType, data, &size);
    if (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
        type = valueType;
        dataSize = size;
    }
    return int(result);
}

const std::string& settingsWriteError() { return lastWriteFailure; }
