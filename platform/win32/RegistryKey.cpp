// RegistryKey on Windows, over the real registry.
#include "platform/RegistryKey.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ProcessState.h"

// The registry's key.
struct RegistryKey::State {
    HKEY handle = nullptr;   // the user's key, or null when only the machine has one
    HKEY machine = nullptr;  // the machine's key, read where the user's has no value
    // True while at least one of the two keys is open. A null handle alone does not mean closed,
    // since the machine's key may be the only one.
    bool held = false;
    // Why the latest write failed; empty after one that succeeded.
    std::string error;
};

namespace {

// Records why a write under the user's key failed; the first failure of a run
// also goes to standard error.
const std::string& failWrite(const char* path, LONG code)
{
    // Starts empty, so that a code without a system text yields an empty reason. Code 5 gives
    // "Access is denied." with a line break, which is trimmed below.
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, DWORD(code), 0, text,
                   sizeof text, nullptr);
    std::string reason = text;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
    // Has to be read before the assignment below fills the text.
    const bool first = latestWriteError.empty();
    latestWriteError = std::string("cannot save settings to HKEY_CURRENT_USER\\") + path + ": " + reason;
    if (first) std::fprintf(stderr, "zorva-chess: %s\n", latestWriteError.c_str());
    return latestWriteError;
}

// The user's key at path (null when absent) and the machine's, read only
// (null when absent); fails when neither exists.
LONG openBoth(const char* path, bool createUser, HKEY& user, HKEY& machine)
{
    LONG result = createUser ? RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                               KEY_READ | KEY_WRITE, nullptr, &user, nullptr)
                             : RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ | KEY_WRITE, &user);
    // Callers tell by null whether the user has the key, so no failed open may leave another value
    // here.
    if (result != ERROR_SUCCESS) user = nullptr;
    // Only an absent user key lets the machine's stand in. Any other error, such as denied access,
    // ends the open even if the machine has the key.
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) return result;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &machine) != ERROR_SUCCESS) machine = nullptr;
    return user || machine ? ERROR_SUCCESS : result;
}

// One value's type and data, whatever its size.
LONG queryValue(HKEY key, const char* name, SettingsValue& value)
{
    // A null key reads as a missing value, so callers can try the user's key and then the
    // machine's without testing either.
    if (!key) return ERROR_FILE_NOT_FOUND;
    // A first guess that the loop corrects: for 40 bytes of data the first call reports
    // ERROR_MORE_DATA and size 40, and the second fills the enlarged buffer. A 4-byte value fits
    // at once and is cut back to 4.
    value.data.resize(16);
    for (;;) {
        DWORD type = 0, size = DWORD(value.data.size());
        const LONG result = RegQueryValueExA(key, name, nullptr, &type, value.data.data(), &size);
        if (result == ERROR_MORE_DATA) {
            value.data.resize(size);
            continue;
        }
        if (result != ERROR_SUCCESS) return result;
        value.name = name;
        value.type = type;
        value.data.resize(size);
        return ERROR_SUCCESS;
    }
}

// Every value of key not in values yet, at the end.
void addValues(HKEY key, SettingsKey& values, ValueIndex& index)
{
    DWORD count = 0, longestName = 0, longestData = 0;
    if (!key || RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                                 &longestData, nullptr, nullptr) != ERROR_SUCCESS)
        return;
    // The reported length leaves out the terminator, hence one more.
    std::vector<char> name(longestName + 1);
    for (DWORD i = 0; i < count; i++) {
        SettingsValue value;
        // The extra byte keeps the buffer from being empty when no value has data.
        value.data.resize(longestData + 1);
        // The call overwrites both sizes with what it used, so they are set afresh for each value.
        DWORD nameLength = DWORD(name.size()), type = 0, size = DWORD(value.data.size());
        // A value that cannot be read, or whose name the index already holds, is skipped. So the
        // key added first wins.
        if (RegEnumValueA(key, i, name.data(), &nameLength, nullptr, &type, value.data.data(), &size) !=
                ERROR_SUCCESS ||
            index.find(values, name.data()))
            continue;
        value.name = name.data();
        value.type = type;
        value.data.resize(size);
        index.store(values, value);
    }
}

}  // namespace

// The state exists from construction on, so the other methods use it without a null test.
RegistryKey::RegistryKey() : state(std::make_unique<State>()) {}

RegistryKey::~RegistryKey() { close(); }

// Also true when only the machine's key was found; reads then work, while writes return
// REGISTRY_ACCESS_DENIED.
bool RegistryKey::isOpen() const { return state->held; }

const std::string& RegistryKey::lastError() const { return state->error; }

// Opens the new keys before closing the old ones, so a failed open leaves the object on the key it
// had.
int RegistryKey::open(const char* path)
{
    HKEY user, machineKey;
    const LONG result = openBoth(path, false, user, machineKey);
    if (result != ERROR_SUCCESS) return int(result);
    close();
    state->handle = user;
    state->machine = machineKey;
    state->held = true;
    return REGISTRY_OK;
}

// Like open, but makes the user's key when it is missing. A failure is recorded for this object
// and for settingsWriteError, and the key held before stays open.
int RegistryKey::create(const char* path)
{
    HKEY user, machineKey;
    const LONG result = openBoth(path, true, user, machineKey);
    if (result != ERROR_SUCCESS) {
        state->error = failWrite(path, result);
        return int(result);
    }
    state->error.clear();
    close();
    state->handle = user;
    state->machine = machineKey;
    state->held = true;
    return REGISTRY_OK;
}

// Can be called repeatedly, as held is cleared by the first call. The result is that of the user's
// key; the machine's does not affect it.
int RegistryKey::close()
{
    if (!state->held) return REGISTRY_OK;
    const LONG result = state->handle ? RegCloseKey(state->handle) : ERROR_SUCCESS;
    if (state->machine) RegCloseKey(state->machine);
    state->handle = state->machine = nullptr;
    state->held = false;
    return int(result);
}

int RegistryKey::readDword(const char* name, uint32_t& value) const
{
    if (!state->held) return REGISTRY_INVALID_HANDLE;
    uint8_t data[4];
    DWORD size = sizeof data;
    LONG result =
        state->handle ? RegQueryValueExA(state->handle, name, nullptr, nullptr, data, &size) : ERROR_FILE_NOT_FOUND;
    // Only a value the user lacks is looked up in the machine's key. Other errors, such as data
    // longer than four bytes, are returned as they are.
    if (result == ERROR_FILE_NOT_FOUND && state->machine) {
        // The first query may have changed the size.
        size = sizeof data;
        result = RegQueryValueExA(state->machine, name, nullptr, nullptr, data, &size);
    }
    if (result != ERROR_SUCCESS) return int(result);
    // Shorter data goes over the low bytes; the rest of value stays.
    std::memcpy(&value, data, size);
    return REGISTRY_OK;
}

// Works through a key of its own, so whatever this class has open elsewhere is untouched. When the
// path cannot be opened, values keeps its old content.
int RegistryKey::readValues(const char* path, SettingsKey& values)
{
    RegistryKey key;
    const int result = key.open(path);
    if (result != REGISTRY_OK) return result;
    values.path = path;
    values.values.clear();
    // The user's values, then the machine's that the user has not set.
    ValueIndex index;
    // The order decides who wins: with the machine's values first, they would hide the user's
    // settings of the same name.
    addValues(key.state->handle, values, index);
    addValues(key.state->machine, values, index);
    return REGISTRY_OK;
}

// The result follows the order of names. A name found in neither key is left out, so there can be
// fewer values than count, and positions need not match.
int RegistryKey::readValues(const char* path, const char* const* names, size_t count, SettingsKey& values)
{
    RegistryKey key;
    const int result = key.open(path);
    if (result != REGISTRY_OK) return result;
    values.path = path;
    values.values.clear();
    for (size_t i = 0; i < count; i++) {
        SettingsValue value;
        if (queryValue(key.state->handle, names[i], value) == ERROR_SUCCESS ||
            queryValue(key.state->machine, names[i], value) == ERROR_SUCCESS)
            values.values.push_back(value);
    }
    return REGISTRY_OK;
}

int RegistryKey::setDword(const char* name, uint32_t value)
{
    if (!state->held) return REGISTRY_INVALID_HANDLE;
    if (!state->handle) return REGISTRY_ACCESS_DENIED;  // the machine's key is read only
    return int(RegSetValueExA(state->handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4));
}

// The length includes the terminating null, as REG_SZ data should: "abc" is stored as 4 bytes. The
// value must not be null.
int RegistryKey::setString(const char* name, const char* value)
{
    if (!state->held) return REGISTRY_INVALID_HANDLE;
    if (!state->handle) return REGISTRY_ACCESS_DENIED;
    return int(RegSetValueExA(state->handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                              DWORD(std::strlen(value) + 1)));
}

// Removes the user's value only. If the machine has one of the same name, readDword returns that
// from then on.
int RegistryKey::deleteValue(const char* name)
{
    if (!state->held) return REGISTRY_INVALID_HANDLE;
    if (!state->handle) return REGISTRY_ACCESS_DENIED;
    return int(RegDeleteValueA(state->handle, name));
}

// Describes one key, the user's if there is one, and not the two merged. enumValue picks its key
// the same way, so the count and sizes fit its indices.
int RegistryKey::queryInfo(uint32_t& valueCount, uint32_t& longestName, uint32_t& longestData) const
{
    if (!state->held) return REGISTRY_INVALID_HANDLE;
    DWORD count = 0, name = 0, data = 0;
    const HKEY key = state->handle ? state->handle : state->machine;
    const LONG result = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &name,
                                         &data, nullptr, nullptr);
    if (result != ERROR_SUCCESS) return int(result);
    valueCount = count;
    longestName = name;
    longestData = data;
    return REGISTRY_OK;
}

// nameSize must have room for the terminator, so a buffer sized from queryInfo needs longestName +
// 1. dataSize goes in as the buffer's size and comes back as the data's.
int RegistryKey::enumValue(uint32_t index, char* name, uint32_t nameSize, uint32_t& type, uint8_t* data,
                           uint32_t& dataSize) const
{
    if (!state->held) return REGISTRY_INVALID_HANDLE;
    DWORD nameLength = nameSize, valueType = 0, size = dataSize;
    const HKEY key = state->handle ? state->handle : state->machine;
    const LONG result = RegEnumValueA(key, index, name, &nameLength, nullptr, &valueType, data, &size);
    // When the buffer is too small the type and size are still handed out, so the caller can
    // enlarge it and ask again.
    if (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
        type = valueType;
        dataSize = size;
    }
    return int(result);
}

// Still holds the last failure after a later create succeeds, because that clears only the key's
// own error.
const std::string& settingsWriteError() { return latestWriteError; }
