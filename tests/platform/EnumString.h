/*
 * Finds a string value by walking an open key's values by index instead of asking for it by name,
 * and reports trouble as a marker such as "<missing>" in place of the text.
 */
#pragma once
// A string value of an open key, found by enumerating the key's values.
#include <string>
#include <vector>

#include "platform/RegistryKey.h"

inline std::string enumString(const RegistryKey& key, const char* wanted)
{
    uint32_t count, longestName, longestData;
    if (key.queryInfo(count, longestName, longestData) != REGISTRY_OK) return "<no key>";
    std::vector<char> name(longestName + 1);
    std::vector<uint8_t> data(longestData + 1);
    for (uint32_t i = 0; i < count; i++) {
        // Goes in as the buffer's room and comes back as the data's length, so it is set anew for
        // each value.
        uint32_t type, size = uint32_t(data.size());
        if (key.enumValue(i, name.data(), uint32_t(name.size()), type, data.data(), size) != REGISTRY_OK)
            return "<enum failed>";
        if (std::string(name.data()) == wanted && type == REG_SZ)
            return std::string(reinterpret_cast<char*>(data.data()), size - 1);
    }
    return "<missing>";
}
