// The console's access to the stored settings and the processor.
#include "framework/ConsoleSystem.h"

#include <cstring>

#include "framework/Settings.h"
#include "platform/Timer.h"

namespace {

class RegistryConsole : public ConsoleSystem {
public:
    void setNumber(const char* name, uint32_t value) override { storeNumber(name, value); }
    void setText(const char* name, const char* text) override { storeText(name, text); }
    void removeValue(const char* name) override { removeStoredValue(name); }

    bool listValues(std::vector<ConsoleValue>& values, size_t& longestName) override
    {
        // Entries are appended to values, so what the caller already has there stays. When the
        // read fails, neither output is touched, longestName included.
        SettingsKey stored;
        if (!readStoredValues(stored)) return false;
        longestName = 0;
        for (const SettingsValue& value : stored.values) {
            if (value.name.size() > longestName) longestName = value.name.size();
            // A value starts as OTHER with no text and the number 0, and is listed that way unless
            // a branch below knows its type. A REG_DWORD with fewer than 4 bytes stays OTHER too.
            ConsoleValue listed = {value.name, ConsoleValue::OTHER, "", 0};
            if (value.type == REG_SZ) {
                std::string text(reinterpret_cast<const char*>(value.data.data()), value.data.size());
                listed.kind = ConsoleValue::TEXT;
                // The text ends at the first null, or takes all the bytes when there is none: 'a',
                // 'b', '\0', 'c' gives "ab".
                listed.text = text.substr(0, text.find('\0'));
            } else if (value.type == REG_DWORD && value.data.size() >= 4) {
                listed.kind = ConsoleValue::NUMBER;
                std::memcpy(&listed.number, value.data.data(), 4);
            }
            values.push_back(listed);
        }
        return true;
    }

    CpuInfo cpuInfo() override { return {cpuVendor, cpuBrand, measureCpuFrequency()}; }
};

}  // namespace

ConsoleSystem& registryConsole()
{
    // Built on the first call and kept until the program exits, so the reference stays valid from
    // one window to the next.
    static RegistryConsole console;
    return console;
}
