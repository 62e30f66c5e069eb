/*
 * Emulates registry calls over the settings text file. setValue and deleteValue only queue changes
 * in written and removed; writePending merges them into a freshly loaded document and saves it.
 * Reads of the held key go through readKey, which lays the same queue over a fresh load, so a
 * caller sees its own unsaved changes. Changes can be queued only while a key is held, and open,
 * create and close flush them before the key changes or goes.
 */
#include "platform/RegistryKey.h"

#include "platform/SettingsFile.h"

#include <cstring>

static std::string fullPath(const char* path) { return std::string("HKEY_LOCAL_MACHINE\\") + path; }

// An absent or corrupt file counts as OK because the document is then empty, and the search for
// the key reports REGISTRY_NOT_FOUND.
static int loadResult(SettingsLoad load)
{
    return load == SettingsLoad::UNREADABLE ? REGISTRY_ACCESS_DENIED : REGISTRY_OK;
}

// Erases the value of that name from a list of pending changes, if there.
static void forget(SettingsKey& changes, const char* name)
{
    const SettingsValue* value = findValue(changes, name);
    if (value) changes.values.erase(changes.values.begin() + (value - changes.values.data()));
}

int RegistryKey::open(const char* keyPath)
{
    SettingsDocument document;
    SettingsLoad load = loadSettings(document);
    if (load == SettingsLoad::UNREADABLE) return REGISTRY_ACCESS_DENIED;
    std::string full = fullPath(keyPath);
    if (!document.findKey(full)) return REGISTRY_NOT_FOUND;
    // Written only once the new key is known to exist, so a failed lookup leaves the old key and
    // its queue untouched.
    int result = writePending();
    if (result != REGISTRY_OK) return result;
    path = full;
    held = true;
    return REGISTRY_OK;
}

int RegistryKey::create(const char* keyPath)
{
    int result = writePending();
    if (result != REGISTRY_OK) return result;
    // Loaded after the flush: a document read earlier would lack those changes, and saving it
    // would undo them.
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

int RegistryKey::close()
{
    int result = writePending();
    // The queue is dropped even when the write failed, so a later open cannot write it under
    // another path.
    held = false;
    written.values.clear();
    removed.values.clear();
    return result;
}

void RegistryKey::applyPending(SettingsKey& key) const
{
    // A name is in at most one list, since setValue takes it out of removed and deleteValue out of
    // written.
    for (const SettingsValue& gone : removed.values) forget(key, gone.name.c_str());
    for (const SettingsValue& change : written.values) {
        SettingsValue* value = findValue(key, change.name.c_str());
        if (value) {
            value->type = change.type;
            value->data = change.data;
        } else {
            key.values.push_back(change);
        }
    }
}

// One replacement of the file for all the changes; they stay pending when it fails.
int RegistryKey::writePending()
{
    if (!held || (written.values.empty() && removed.values.empty())) return REGISTRY_OK;
    // Read again here so that what changed in the file since the key was opened is carried into
    // the replacement.
    SettingsDocument document;
    SettingsLoad load = loadSettings(document);
    if (load == SettingsLoad::UNREADABLE) return REGISTRY_ACCESS_DENIED;
    SettingsKey* key = document.findKey(path);
    if (!key) {
        document.keys.push_back({path, {}});
        key = &document.keys.back();
    }
    applyPending(*key);
    if (!saveSettings(document, load)) return REGISTRY_WRITE_FAULT;
    written.values.clear();
    removed.values.clear();
    return REGISTRY_OK;
}

// key points into document, so the caller must keep document alive while using it.
int RegistryKey::readKey(SettingsDocument& document, const SettingsKey*& key) const
{
    if (!held) return REGISTRY_INVALID_HANDLE;
    int result = loadResult(loadSettings(document));
    if (result != REGISTRY_OK) return result;
    SettingsKey* found = document.findKey(path);
    bool pending = !written.values.empty() || !removed.values.empty();
    if (!found && pending) {
        // The key may have gone from the file; an empty one is added so that the pending changes
        // can still be read.
        document.keys.push_back({path, {}});
        found = &document.keys.back();
    }
    if (found) applyPending(*found);
    key = found;
    return key ? REGISTRY_OK : REGISTRY_NOT_FOUND;
}

int RegistryKey::readDword(const char* name, uint32_t& value) const
{
    SettingsDocument document;
    const SettingsKey* key;
    int result = readKey(document, key);
    if (result != REGISTRY_OK) return result;
    return readDwordValue(*key, name, value);
}

int RegistryKey::readValues(const char* keyPath, SettingsKey& values)
{
    SettingsDocument document;
    int result = loadResult(loadSettings(document));
    if (result != REGISTRY_OK) return result;
    const SettingsKey* key = document.findKey(fullPath(keyPath));
    if (!key) return REGISTRY_NOT_FOUND;
    values = *key;
    return REGISTRY_OK;
}

int RegistryKey::setValue(const char* name, uint32_t type, const uint8_t* data, uint32_t size)
{
    if (!held) return REGISTRY_INVALID_HANDLE;
    forget(removed, name);
    SettingsValue* value = findValue(written, name);
    if (!value) {
        written.values.push_back({name, type, {}});
        value = &written.values.back();
    }
    value->type = type;
    value->data.assign(data, data + size);
    return REGISTRY_OK;
}

int RegistryKey::setDword(const char* name, uint32_t value)
{
    // Lowest byte first: 0x12345678 becomes 78 56 34 12, the order readDwordValue expects.
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return setValue(name, REG_DWORD, bytes, 4);
}

int RegistryKey::setString(const char* name, const char* value)
{
    // The terminator is stored too, so "abc" takes 4 bytes; without it the value would be written
    // to the file as hex, not as quoted text.
    return setValue(name, REG_SZ, reinterpret_cast<const uint8_t*>(value), uint32_t(std::strlen(value) + 1));
}

int RegistryKey::deleteValue(const char* name)
{
    SettingsDocument document;
    const SettingsKey* key;
    int result = readKey(document, key);
    if (result != REGISTRY_OK) return result;
    // Pending changes count here: a value that was only set so far can be deleted, and a second
    // delete finds nothing.
    if (!findValue(*key, name)) return REGISTRY_NOT_FOUND;
    forget(written, name);
    if (!findValue(removed, name)) removed.values.push_back({name, 0, {}});
    return REGISTRY_OK;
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
    // Returns before type and dataSize are set, unlike short data below, which still yields the
    // name and type.
    if (value.name.size() + 1 > nameSize) return REGISTRY_MORE_DATA;
    std::memcpy(name, value.name.c_str(), value.name.size() + 1);
    type = value.type;
    uint32_t size = uint32_t(value.data.size());
    bool fits = size <= dataSize;
    if (data && fits && size) std::memcpy(data, value.data.data(), size);
    // Set even when the data did not fit: with 10 bytes stored and room for 4, data stays
    // untouched, dataSize becomes 10 and the result is REGISTRY_MORE_DATA.
    dataSize = size;
    return data && !fits ? REGISTRY_MORE_DATA : REGISTRY_OK;
}
