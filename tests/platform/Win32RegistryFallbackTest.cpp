// The registry's settings per value: the user's key, else the machine's,
// else nothing; writes reach the user's key only. Keys under a test path of
// its own in HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, removed afterwards.
#include "platform/RegistryKey.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// Gives each test a path of its own below both roots and helpers that go to the registry directly,
// so that RegistryKey is checked against something other than itself. Making the machine's values
// needs the right to write to HKEY_LOCAL_MACHINE.
class Win32RegistryFallbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name, such as 4321-NeitherKeyIsNotFound, keep test programs that run
        // at the same time apart.
        path = "Software\\ZorvaFallbackTest\\" + std::to_string(GetCurrentProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // An earlier run that ended midway may have left keys, and process ids come round again.
        removeKeys();
    }
    void TearDown() override
    {
        removeKeys();
        // RegDeleteKeyA refuses a key with subkeys, so a test program still at work under the same
        // parent loses nothing.
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\ZorvaFallbackTest");  // only once empty
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\ZorvaFallbackTest");
    }
    void removeKeys() const
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, path.c_str());
    }
    void store(HKEY root, const char* name, DWORD value) const
    {
        HKEY key;
        // A failed ASSERT in a helper leaves the helper only; the test that called it goes on and
        // fails at its own checks.
        ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
        RegCloseKey(key);
    }
    // The value as the registry itself holds it under root; -1 when absent.
    long long raw(HKEY root, const char* name) const
    {
        DWORD value = 0, size = sizeof value;
        // The flag lets nothing but a REG_DWORD through. As long long holds every DWORD, -1 cannot
        // be mistaken for a stored value.
        if (RegGetValueA(root, path.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
            return -1;
        return value;
    }
    static long long stored(const SettingsKey& values, const char* name)
    {
        uint32_t value = 0;
        return readDwordValue(values, name, value) == REGISTRY_OK ? value : -1;
    }

    std::string path;
};

}  // namespace

TEST_F(Win32RegistryFallbackTest, EachValueFromTheUserElseTheMachine)
{
    // Width is set in both places, VSync by the machine alone and MouseSpeed by the user alone,
    // which covers each way a value can be found.
    store(HKEY_LOCAL_MACHINE, "Width", 1280);
    store(HKEY_LOCAL_MACHINE, "VSync", 1);
    store(HKEY_CURRENT_USER, "Width", 800);
    store(HKEY_CURRENT_USER, "MouseSpeed", 3);

    RegistryKey key;
    ASSERT_EQ(key.open(path.c_str()), REGISTRY_OK);
    struct Case {
        const char* name;
        int result;
        uint32_t value;
    };
    const Case cases[] = {
        {"Width", REGISTRY_OK, 800}, {"VSync", REGISTRY_OK, 1}, {"MouseSpeed", REGISTRY_OK, 3},
        {"Missing", REGISTRY_NOT_FOUND, 99},
    };
    for (const Case& c : cases) {
        // Set anew for each name: "Missing" must leave the 99 as it was.
        uint32_t value = 99;
        EXPECT_EQ(key.readDword(c.name, value), c.result) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }

    // The names asked for, each from where it is found; absent ones left out.
    const char* names[] = {"VSync", "Width", "Missing", "MouseSpeed"};
    SettingsKey values;
    // The 4 is the number of names. One that is found nowhere does not make the call fail; it is
    // missing from the result.
    ASSERT_EQ(RegistryKey::readValues(path.c_str(), names, 4, values), REGISTRY_OK);
    EXPECT_EQ(values.values.size(), 3u);
    EXPECT_EQ(stored(values, "VSYNC"), 1);
    EXPECT_EQ(stored(values, "Width"), 800);
    EXPECT_EQ(stored(values, "MouseSpeed"), 3);

    // Every value: the user's, then the machine's the user has not set.
    ASSERT_EQ(RegistryKey::readValues(path.c_str(), values), REGISTRY_OK);
    // Two values of the user and two of the machine make three, as Width counts once, with the
    // user's 800.
    EXPECT_EQ(values.values.size(), 3u);
    EXPECT_EQ(stored(values, "Width"), 800);
    EXPECT_EQ(stored(values, "VSync"), 1);
}

TEST_F(Win32RegistryFallbackTest, WritesReachTheUserOnly)
{
    store(HKEY_LOCAL_MACHINE, "VSync", 1);
    store(HKEY_LOCAL_MACHINE, "InvertMouse", 1);

    RegistryKey key;
    ASSERT_EQ(key.open(path.c_str()), REGISTRY_OK);
    // The machine's key alone was enough to open, but not to write: both changes are refused
    // instead of reaching the machine's values.
    EXPECT_EQ(key.setDword("VSync", 0), REGISTRY_ACCESS_DENIED) << "the user has no key to write to yet";
    EXPECT_EQ(key.deleteValue("VSync"), REGISTRY_ACCESS_DENIED);

    // Once the user's key exists, a value written there hides the machine's
    // and the others still come from the machine, in the same key and later.
    ASSERT_EQ(key.create(path.c_str()), REGISTRY_OK);
    EXPECT_EQ(key.setDword("VSync", 0), REGISTRY_OK);
    // Neither 0 nor 1, so a read that stores nothing would show.
    uint32_t value = 7;
    EXPECT_EQ(key.readDword("VSync", value), REGISTRY_OK);
    EXPECT_EQ(value, 0u);
    // The user's key holds no InvertMouse, so the read goes on to the machine although the object
    // now has a key it can write to.
    EXPECT_EQ(key.readDword("InvertMouse", value), REGISTRY_OK);
    EXPECT_EQ(value, 1u);
    key.close();

    const char* names[] = {"VSync", "InvertMouse"};
    SettingsKey values;
    ASSERT_EQ(RegistryKey::readValues(path.c_str(), names, 2, values), REGISTRY_OK);
    EXPECT_EQ(stored(values, "VSync"), 0);
    EXPECT_EQ(stored(values, "InvertMouse"), 1);
    // Looks past RegistryKey at what is really stored: the machine keeps its 1, and the user has
    // the one value written.
    EXPECT_EQ(raw(HKEY_LOCAL_MACHINE, "VSync"), 1);
    EXPECT_EQ(raw(HKEY_CURRENT_USER, "VSync"), 0);
    EXPECT_EQ(raw(HKEY_CURRENT_USER, "InvertMouse"), -1) << "machine values are not copied";

    // Removing the user's value shows the machine's again.
    ASSERT_EQ(key.open(path.c_str()), REGISTRY_OK);
    // Allowed this time, because the user's key exists by now. Just the user's VSync goes, so the
    // read below finds the machine's 1.
    EXPECT_EQ(key.deleteValue("VSync"), REGISTRY_OK);
    EXPECT_EQ(key.readDword("VSync", value), REGISTRY_OK);
    EXPECT_EQ(value, 1u);
}

TEST_F(Win32RegistryFallbackTest, LongValuesAreReadWhole)
{
    HKEY user;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &user, nullptr),
              ERROR_SUCCESS);
    // 300 letters and the terminator, 301 bytes in all, have to arrive uncut.
    const std::string text(300, 'x');
    RegSetValueExA(user, "Title", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
    RegCloseKey(user);

    const char* names[] = {"Title"};
    SettingsKey values;
    ASSERT_EQ(RegistryKey::readValues(path.c_str(), names, 1, values), REGISTRY_OK);
    ASSERT_EQ(values.values.size(), 1u);
    EXPECT_EQ(values.values[0].type, REG_SZ);
    EXPECT_EQ(values.values[0].data.size(), text.size() + 1);
    uint32_t value = 5;
    // 301 bytes do not fit into the four of a number, so the lookup reports that instead of
    // cutting the text short.
    EXPECT_EQ(readDwordValue(values, "Title", value), REGISTRY_MORE_DATA);
}

TEST_F(Win32RegistryFallbackTest, NeitherKeyIsNotFound)
{
    RegistryKey key;
    EXPECT_EQ(key.open(path.c_str()), REGISTRY_NOT_FOUND);
    const char* names[] = {"Width"};
    SettingsKey values;
    // No key on either side is an error, unlike a missing name in a key that exists, which is
    // merely left out.
    EXPECT_EQ(RegistryKey::readValues(path.c_str(), names, 1, values), REGISTRY_NOT_FOUND);
}
