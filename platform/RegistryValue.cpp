// The value rules every platform's key shares.
#include "platform/RegistryKey.h"

int readDwordValue(const SettingsKey& key, const char* name, uint32_t& value)
{
    const SettingsValue* found = findValue(key, name);
    if (!found) return REGISTRY_NOT_FOUND;
    if (found->data.size() > 4) return REGISTRY_MORE_DATA;
    // Little-endian, as the file stores a DWORD; bytes past short data stay.
    for (size_t b = 0; b < found->data.size(); b++)
        value = (value & ~(0xFFu << (8 * b))) | uint32_t(found->data[b]) << (8 * b);
    return REGISTRY_OK;
}

int RegistryKey::readInt(const char* name, int& value) const
{
    uint32_t stored = uint32_t(value);
    int result = readDword(name, stored);
    value = int(stored);
    return result;
}
