#pragma once
// One open settings key or none. On Linux over the settings file: every
// read takes the file afresh, with this key's pending changes over it; the
// changes are written together, the file replaced whole, when the key is
// closed. On Windows over the registry: each value read from the key below
// HKEY_CURRENT_USER, else from the one below HKEY_LOCAL_MACHINE (an
// administrator's defaults); writes go to the user's key at once.
#include "platform/SettingsText.h"

#include <cstdint>
#include <memory>
#include <string>

// Results, numbered like the platform's error codes.
enum RegistryResult : int {
    REGISTRY_OK = 0,
    REGISTRY_NOT_FOUND = 2,
    REGISTRY_ACCESS_DENIED = 5,
    REGISTRY_INVALID_HANDLE = 6,
    REGISTRY_WRITE_FAULT = 29,
    REGISTRY_MORE_DATA = 234,
    REGISTRY_NO_MORE_ITEMS = 259,
};

// The application's key (Linux: under HKEY_LOCAL_MACHINE in the file).
constexpr const char* SETTINGS_KEY = "SOFTWARE\\Zorva";

// The message of the latest failed write of the settings in this process,
// as lastError() gives it; empty while none failed.
const std::string& settingsWriteError();

// readDword's rule over values already read.
int readDwordValue(const SettingsKey& key, const char* name, uint32_t& value);

class RegistryKey {
public:
    RegistryKey();
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens an existing key (path below HKEY_LOCAL_MACHINE); REGISTRY_NOT_FOUND
    // when the file or key is absent. On failure the key held stays; on
    // success the changes to the key held before are written first.
    int open(const char* path);
    // Opens the key, creating it (and the file) when absent.
    int create(const char* path);
    // Writes the pending changes and lets the key go; REGISTRY_WRITE_FAULT
    // (or REGISTRY_ACCESS_DENIED) when they could not be written, and
    // lastError() says why.
    int close();
    bool isOpen() const;
    // Why the latest write through this key failed, as "cannot save settings
    // to <path>: <reason>"; empty when it succeeded or none was made.
    const std::string& lastError() const;

    // Copies the value's data over the first bytes of value, whatever its
    // type. Data longer than 4 bytes does not fit: REGISTRY_MORE_DATA. A
    // missing or unfitting value leaves value as it was.
    int readDword(const char* name, uint32_t& value) const;
    // readDword into an int.
    int readInt(const char* name, int& value) const;
    // All values of the existing key at path in one read of the file;
    // REGISTRY_NOT_FOUND when the file or key is absent.
    static int readValues(const char* path, SettingsKey& values);
    // The named values of the existing key at path that are stored, each read
    // once (on Linux: every value, in one read of the file).
    static int readValues(const char* path, const char* const* names, size_t count, SettingsKey& values);
    int setDword(const char* name, uint32_t value);
    int setString(const char* name, const char* value);
    int deleteValue(const char* name);

    // Number of values, longest name in characters, longest data in bytes
    // (Windows: of the user's key, or the machine's when the user has none).
    int queryInfo(uint32_t& valueCount, uint32_t& longestName, uint32_t& longestData) const;
    // The value at index: its name (nameSize counts the terminator), type and
    // data (dataSize in: room, out: size; data may be null to ask the size).
    // REGISTRY_MORE_DATA when a buffer is short, REGISTRY_NO_MORE_ITEMS past the end.
    int enumValue(uint32_t index, char* name, uint32_t nameSize, uint32_t& type, uint8_t* data,
                  uint32_t& dataSize) const;

private:
    // Each platform's own, in its RegistryKey.cpp: the key held and why the
    // latest write failed.
    struct State;
    std::unique_ptr<State> state;
};
