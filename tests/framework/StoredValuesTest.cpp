// Stored preferences as the window reads them: values no menu or dialog
// offers are brought within range.
#include "platform/RegistryKeyFixture.h"

#include "framework/Settings.h"

#include <gtest/gtest.h>

// Most cases store one preference and expect the defaults for the rest. Values count as signed:
// ffffffff is -1 and gives the lowest mouse speed, 1, while 32 hex is 50 and gives the highest,
// 10. Antialiasing levels go down to the nearest one offered, so 3 becomes 2 and 10 hex, which is
// 16, becomes 6. An unusable size falls back to 1024 by 768.
TEST_F(RegistryKeyTest, StoredValuesAreClampedToWhatTheMenusOffer)
{
    struct Case {
        const char* values;
        int mouseSpeed, fsaaLevel, width, height;
    } cases[] = {
        {"", 5, 0, 1024, 768},
        {"\"MouseSpeed\"=dword:00000000\n", 1, 0, 1024, 768},
        {"\"MouseSpeed\"=dword:ffffffff\n", 1, 0, 1024, 768},
        {"\"MouseSpeed\"=dword:00000032\n", 10, 0, 1024, 768},
        {"\"MouseSpeed\"=dword:00000007\n", 7, 0, 1024, 768},
        {"\"FSAALevel\"=dword:00000004\n", 5, 4, 1024, 768},
        {"\"FSAALevel\"=dword:00000003\n", 5, 2, 1024, 768},
        {"\"FSAALevel\"=dword:00000001\n", 5, 0, 1024, 768},
        {"\"FSAALevel\"=dword:00000010\n", 5, 6, 1024, 768},
        {"\"FSAALevel\"=dword:fffffffe\n", 5, 0, 1024, 768},
        {"\"Width\"=dword:00000000\n\"Height\"=dword:ffffff00\n", 5, 0, 1024, 768},
        {"\"Width\"=dword:00000500\n\"Height\"=dword:00000400\n", 5, 0, 1280, 1024},
    };
    for (const Case& c : cases) {
        writeFile(std::string("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n") + c.values);
        // Fresh for each case, so no value survives from the one before.
        WindowPreferences preferences;
        loadWindowPreferences(preferences, true);
        EXPECT_EQ(preferences.mouseSpeed, c.mouseSpeed) << c.values;
        EXPECT_EQ(preferences.fsaaLevel, c.fsaaLevel) << c.values;
        EXPECT_EQ(preferences.width, c.width) << c.values;
        EXPECT_EQ(preferences.height, c.height) << c.values;
    }
}
