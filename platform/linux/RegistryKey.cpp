// RegistryKey on Linux, over the settings file.
#include "platform/RegistryKey.h"

#include "platform/linux/SettingsFile.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_set>

// The key in the settings file and the changes to it not yet written.
struct RegistryKey::State {
    // On REGISTRY_OK, key points into document, so the caller's document must outlive every use of
    // it.
    int readKey(SettingsDocument& document, const SettingsKey*& key) const;
    int setValue(const char* name, uint32_t type, const uint8_t* data, uint32_t size);
    void applyPending(SettingsKey& key) const;
    int writePending();
    int update(const std::function<bool(SettingsDocument&)>& change);
    void forgetPending();
    int failWrite(int result, const std::string& reason);

    std::string path;  // full path, root included
    // Set by open and create, cleared by close. While false, reads and sets return
    // REGISTRY_INVALID_HANDLE and writePending does nothing.
    bool held = false;
    // Changes not yet in the file: values set, in the order first set, and
    // the folded names of values deleted.
    SettingsKey written;
    // Has to match written.values, so it is rebuilt or reset whenever entries leave that list.
    ValueIndex writtenIndex;
    // A name is never both here and in written: setValue takes it out of this set, and deleteValue
    // takes it out of written.
    std::unordered_set<std::string> removed;
    // Why the latest write failed; empty after one that succeeded.
    std::string error;
};

static std::string fullPath(const char* path) { return std::string("HKEY_LOCAL_MACHINE\\") + path; }

// Only an unreadable file is an error here. An absent one passes as an empty document, so the key
// lookup that follows ends in REGISTRY_NOT_FOUND.
static int loadResult(SettingsLoad load)
{
    return load == SettingsLoad::UNREADABLE ? REGISTRY_ACCESS_DENIED : REGISTRY_OK;
}

RegistryKey::RegistryKey() : state(std::make_unique<State>()) {}

// Pending changes are written here too, but the result is lost; a caller that must know of a
// failure calls close itself.
RegistryKey::~RegistryKey() { close(); }

bool RegistryKey::isOpen() const { return state->held; }

const std::string& RegistryKey::lastError() const { return state->error; }

// When the key is missing or the old key's changes cannot be written, the object stays on its old
// key with those changes still pending.
int RegistryKey::open(const char* keyPath)
{
    SettingsDocument document;
    SettingsLoad load = loadSettings(document);
    if (load == SettingsLoad::UNREADABLE) return REGISTRY_ACCESS_DENIED;
    std::string full = fullPath(keyPath);
    if (!document.findKey(full)) return REGISTRY_NOT_FOUND;
    // Must come before path changes: writePending stores under state->path, so the old key's
    // changes would otherwise land in the new key.
    int result = state->writePending();
    if (result != REGISTRY_OK) return result;
    state->path = full;
    state->held = true;
    return REGISTRY_OK;
}

int RegistryKey::create(const char* keyPath)
{
    int result = state->writePending();
    if (result != REGISTRY_OK) return result;
    const std::string full = fullPath(keyPath);
    result = state->update([&](SettingsDocument& document) {
        // Returning false leaves the file unreplaced, yet update still gives REGISTRY_OK, so
        // creating an existing key succeeds and keeps its values.
        if (document.findKey(full)) return false;
        document.keys.push_back({full, {}, {}, {}});
        return true;
    });
    if (result != REGISTRY_OK) return result;
    state->path = full;
    state->held = true;
    return REGISTRY_OK;
}

// One read, change and write of the file under its lock.
int RegistryKey::State::update(const std::function<bool(SettingsDocument&)>& change)
{
    std::string reason;
    switch (updateSettings(change, &reason)) {
    case SettingsUpdate::UNREADABLE: return failWrite(REGISTRY_ACCESS_DENIED, reason);
    case SettingsUpdate::FAILED: return failWrite(REGISTRY_WRITE_FAULT, reason);
    case SettingsUpdate::WRITTEN: break;
    }
    error.clear();
    return REGISTRY_OK;
}

int RegistryKey::close()
{
    // Needs held still true, or nothing would be written. The changes are forgotten below even
    // when this fails, so the result and lastError are the only trace of the loss.
    int result = state->writePending();
    state->held = false;
    state->forgetPending();
    return result;
}

void RegistryKey::State::forgetPending()
{
    written.values.clear();
    writtenIndex = ValueIndex();
    removed.clear();
}

void RegistryKey::State::applyPending(SettingsKey& key) const
{
    if (!removed.empty()) {
        auto gone = [&](const SettingsValue& value) { return removed.count(foldedName(value.name)) != 0; };
        key.values.erase(std::remove_if(key.values.begin(), key.values.end(), gone), key.values.end());
    }
    if (written.values.empty()) return;
    // Built after the removals, so that it describes the values that are left.
    ValueIndex index(key);
    for (const SettingsValue& change : written.values) index.store(key, change);
}

// One replacement of the file for all the changes; they stay pending when it fails.
int RegistryKey::State::writePending()
{
    if (!held || (written.values.empty() && removed.empty())) return REGISTRY_OK;
    // The changes are applied to a document read afresh under the lock, so values other writers
    // have stored under other names survive.
    const int result = update([&](SettingsDocument& document) {
        SettingsKey* key = document.findKey(path);
        if (!key) {
            document.keys.push_back({path, {}, {}, {}});
            key = &document.keys.back();
        }
        applyPending(*key);
        return true;
    });
    if (result == REGISTRY_OK) forgetPending();
    return result;
}

int RegistryKey::State::failWrite(int result, const std::string& reason)
{
    error = reportWriteFailure(reason);
    return result;
}

int RegistryKey::State::readKey(SettingsDocument& document, const SettingsKey*& key) const
{
    if (!held) return REGISTRY_INVALID_HANDLE;
    int result = loadResult(loadSettings(document));
    if (result != REGISTRY_OK) return result;
    SettingsKey* found = document.findKey(path);
    bool pending = !written.values.empty() || !removed.empty();
    // Values set on a key that has since gone from the file can still be read back; the key is
    // made in this copy only, as writePending would make it in the file.
    if (!found && pending) {
        document.keys.push_back({path, {}, {}, {}});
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
    int result = state->readKey(document, key);
    if (result != REGISTRY_OK) return result;
    return readDwordValue(*key, name, value);
}

// Uses nothing of the object's state: changes still pending in any RegistryKey do not show until
// written. values is left alone on failure.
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

int RegistryKey::readValues(const char* keyPath, const char* const*, size_t, SettingsKey& values)
{
    // One read of the file gives every value.
    return readValues(keyPath, values);
}

// Touches memory only; the file changes at the next open, create or close, or on destruction.
int RegistryKey::State::setValue(const char* name, uint32_t type, const uint8_t* data, uint32_t size)
{
    if (!held) return REGISTRY_INVALID_HANDLE;
    removed.erase(foldedName(name));
    writtenIndex.store(written, {name, type, std::vector<uint8_t>(data, data + size)});
    return REGISTRY_OK;
}

int RegistryKey::setDword(const char* name, uint32_t value)
{
    // Lowest byte first whatever the machine's byte order: 0x01020304 is stored as 04 03 02 01.
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return state->setValue(name, REG_DWORD, bytes, 4);
}

int RegistryKey::setString(const char* name, const char* value)
{
    // The size counts the terminating zero, so "abc" is stored as 4 bytes. value must not be null.
    return state->setValue(name, REG_SZ, reinterpret_cast<const uint8_t*>(value), uint32_t(std::strlen(value) + 1));
}

int RegistryKey::deleteValue(const char* name)
{
    SettingsDocument document;
    const SettingsKey* key;
    int result = state->readKey(document, key);
    if (result != REGISTRY_OK) return result;
    // The key already has the pending changes applied, so a value set but not yet written is
    // found, and one already deleted is not.
    if (!findValue(*key, name)) return REGISTRY_NOT_FOUND;
    const SettingsValue* pending = state->writtenIndex.find(state->written, name);
    if (pending) {
        // pending points into written.values, so its distance from the start is the entry's
        // position.
        state->written.values.erase(state->written.values.begin() + (pending - state->written.values.data()));
        state->writtenIndex = ValueIndex(state->written);
    }
    // Recorded even when the value was pending, since the file may hold an older one of the same
    // name.
    state->removed.insert(foldedName(name));
    return REGISTRY_OK;
}

// longestName leaves out the terminating zero: for a longest name of 6 characters, enumValue needs
// a nameSize of 7.
int RegistryKey::queryInfo(uint32_t& valueCount, uint32_t& longestName, uint32_t& longestData) const
{
    SettingsDocument document;
    const SettingsKey* key;
    int result = state->readKey(document, key);
    if (result != REGISTRY_OK) return result;
    valueCount = uint32_t(key->values.size());
    longestName = longestData = 0;
    for (const SettingsValue& value : key->values) {
        if (value.name.size() > longestName) longestName = uint32_t(value.name.size());
        if (value.data.size() > longestData) longestData = uint32_t(value.data.size());
    }
    return REGISTRY_OK;
}

// The file is read again on each call, so an index holds only while the values stay the same:
// after value 0 is deleted, the former value 1 answers to index 0.
int RegistryKey::enumValue(uint32_t index, char* name, uint32_t nameSize, uint32_t& type, uint8_t* data,
                           uint32_t& dataSize) const
{
    SettingsDocument document;
    const SettingsKey* key;
    int result = state->readKey(document, key);
    if (result != REGISTRY_OK) return result;
    if (index >= key->values.size()) return REGISTRY_NO_MORE_ITEMS;
    const SettingsValue& value = key->values[index];
    // Returns before type and dataSize are set, unlike the REGISTRY_MORE_DATA for short data
    // below.
    if (value.name.size() + 1 > nameSize) return REGISTRY_MORE_DATA;
    std::memcpy(name, value.name.c_str(), value.name.size() + 1);
    type = value.type;
    uint32_t size = uint32_t(value.data.size());
    // With null data the call just reports the size and succeeds. With a buffer of 2 for 4 bytes,
    // nothing is copied, dataSize becomes 4 and REGISTRY_MORE_DATA is returned, with name and type
    // already filled in.
    bool fits = size <= dataSize;
    if (data && fits && size) std::memcpy(data, value.data.data(), size);
    dataSize = size;
    return data && !fits ? REGISTRY_MORE_DATA : REGISTRY_OK;
}
