// RegistryKey on the real registry: keys under a test path of its own in
// HKEY_CURRENT_USER (and HKEY_LOCAL_MACHINE for the fallback), removed afterwards.
#include "platform/RegistryKey.h"
#include "EnumString.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// Keeps each test in keys of its own, named by process id and test, and clears them before and
// after, so that neither a broken earlier run nor a second test program can change the counts
// checked below.
class Win32RegistryKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = "Software\\ZorvaTest\\" + std::to_string(GetCurrentProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        removeKeys();
    }
    void TearDown() override
    {
        removeKeys();
        // Fails without harm while another process still has its keys below this parent.
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\ZorvaTest");  // only once empty
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\ZorvaTest");
    }
    void removeKeys() const
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, path.c_str());
    }
    // The value as the registry itself holds it under root.
    static bool rawDword(HKEY root, const std::string& key, const char* name, DWORD& value)
    {
        DWORD size = sizeof value, type = 0;
        return RegGetValueA(root, key.c_str(), name, RRF_RT_REG_DWORD, &type, &value, &size) == ERROR_SUCCESS;
    }

    std::string path;
};

}  // namespace

TEST_F(Win32RegistryKeyTest, OpenFailsWhenAbsentAndKeepsTheKeyHeld)
{
    RegistryKey key;
    EXPECT_EQ(key.open(path.c_str()), REGISTRY_NOT_FOUND);
    EXPECT_FALSE(key.isOpen());
    uint32_t value = 7;
    // Reading without an open key reports a bad handle and leaves the 7 alone.
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_INVALID_HANDLE);
    EXPECT_EQ(value, 7u);

    ASSERT_EQ(key.create(path.c_str()), REGISTRY_OK);
    // A failed open does not let go of the key held before: the write and read that follow still
    // work on it.
    EXPECT_EQ(key.open((path + "\\Missing").c_str()), REGISTRY_NOT_FOUND);
    EXPECT_TRUE(key.isOpen());
    EXPECT_EQ(key.setDword("Width", 1024), REGISTRY_OK);
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_OK);
    EXPECT_EQ(value, 1024u);
    EXPECT_EQ(key.close(), REGISTRY_OK);
    EXPECT_FALSE(key.isOpen());

    // Written to the user's key at once; names compare in any case.
    DWORD raw = 0;
    EXPECT_TRUE(rawDword(HKEY_CURRENT_USER, path, "Width", raw));
    EXPECT_EQ(raw, 1024u);
    RegistryKey other;
    std::string upper = path;
    // toupper is defined for unsigned char values and EOF, so a negative char has to be converted
    // first.
    for (char& c : upper) c = char(toupper((unsigned char)c));
    EXPECT_EQ(other.open(upper.c_str()), REGISTRY_OK);
}

TEST_F(Win32RegistryKeyTest, RoundTripAndTypes)
{
    {
        // This object goes out of scope without close(); the values must be there all the same for
        // the second one below.
        RegistryKey key;
        ASSERT_EQ(key.create(path.c_str()), REGISTRY_OK);
        EXPECT_EQ(key.setDword("Width", 800), REGISTRY_OK);
        // Stored as 0xFFFFFFFF and read back as -1, both by the cast and by readInt.
        EXPECT_EQ(key.setDword("Neg", uint32_t(-1)), REGISTRY_OK);
        EXPECT_EQ(key.setString("Title", "my chess"), REGISTRY_OK);
        EXPECT_EQ(key.setString("One", "1"), REGISTRY_OK);
        EXPECT_EQ(key.setDword("width", 640), REGISTRY_OK);  // same value, any case
    }
    RegistryKey key;
    ASSERT_EQ(key.open(path.c_str()), REGISTRY_OK);
    uint32_t value = 0;
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_OK);
    EXPECT_EQ(value, 640u);
    EXPECT_EQ(key.readDword("Neg", value), REGISTRY_OK);
    EXPECT_EQ(int32_t(value), -1);
    // Read into 4 bytes whatever the type: "my chess" does not fit and leaves
    // the value alone; "1\0" goes over the low bytes.
    value = 7;
    EXPECT_EQ(key.readDword("Title", value), REGISTRY_MORE_DATA);
    EXPECT_EQ(value, 7u);
    value = 0xAABBCCDD;
    EXPECT_EQ(key.readDword("One", value), REGISTRY_OK);
    // The text "1" is the bytes 31 00. They replace the low two bytes, CC DD, and AABB stays.
    EXPECT_EQ(value, 0xAABB0031u);
    value = 5;
    EXPECT_EQ(key.readDword("Missing", value), REGISTRY_NOT_FOUND);
    EXPECT_EQ(value, 5u);
    int number = 3;
    EXPECT_EQ(key.readInt("Neg", number), REGISTRY_OK);
    EXPECT_EQ(number, -1);

    uint32_t count, longestName, longestData;
    ASSERT_EQ(key.queryInfo(count, longestName, longestData), REGISTRY_OK);
    // Width, Neg, Title and One; the write to "width" changed the first and added none.
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(longestName, 5u);  // "Width", "Title"
    // "my chess" and its terminator; the registry may count the wide characters it stores.
    EXPECT_GE(longestData, 9u);
    EXPECT_EQ(enumString(key, "Title"), "my chess");

    // Short buffers and the end of the list.
    char name[6];
    uint8_t data[9];
    uint32_t type, size = 4;
    bool sawShort = false;
    for (uint32_t i = 0; i < count; i++) {
        // Set again on every pass, because enumValue puts the size of the data it met there.
        size = 4;
        int result = key.enumValue(i, name, sizeof name, type, data, size);
        if (result == REGISTRY_MORE_DATA) {
            sawShort = true;
            // Four bytes are too few for "my chess", and size then tells how many are needed:
            // eight letters and the terminator.
            EXPECT_EQ(size, 9u);
        }
    }
    EXPECT_TRUE(sawShort);
    size = sizeof data;
    // Valid indexes run from 0 to count - 1, so count itself is the first one past the end.
    EXPECT_EQ(key.enumValue(count, name, sizeof name, type, data, size), REGISTRY_NO_MORE_ITEMS);

    SettingsKey values;
    ASSERT_EQ(RegistryKey::readValues(path.c_str(), values), REGISTRY_OK);
    EXPECT_EQ(values.values.size(), 4u);
    value = 0;
    EXPECT_EQ(readDwordValue(values, "WIDTH", value), REGISTRY_OK);
    EXPECT_EQ(value, 640u);

    EXPECT_EQ(key.deleteValue("TITLE"), REGISTRY_OK);
    // The first call already removed it under the spelling TITLE.
    EXPECT_EQ(key.deleteValue("Title"), REGISTRY_NOT_FOUND);
    ASSERT_EQ(key.queryInfo(count, longestName, longestData), REGISTRY_OK);
    EXPECT_EQ(count, 3u);
    // With the text gone, the four bytes of a number are the least that the longest data can be.
    EXPECT_GE(longestData, 4u);
}

TEST_F(Win32RegistryKeyTest, StringsKeepEveryCharacter)
{
    // Quotes, a backslash at the end, line breaks, nothing at all, and text that looks like a line
    // of a settings file: characters that a text format would have to escape.
    const char* texts[] = {"say \"hi\"", "C:\\path\\", "line one\nline two\r\nthree", "", "[x]=dword:1"};
    RegistryKey key;
    ASSERT_EQ(key.create(path.c_str()), REGISTRY_OK);
    for (size_t i = 0; i < sizeof texts / sizeof *texts; i++)
        ASSERT_EQ(key.setString(("S" + std::to_string(i)).c_str(), texts[i]), REGISTRY_OK);
    ASSERT_EQ(key.close(), REGISTRY_OK);

    // A second object, opened after the first was closed, reads what the registry holds.
    RegistryKey again;
    ASSERT_EQ(again.open(path.c_str()), REGISTRY_OK);
    for (size_t i = 0; i < sizeof texts / sizeof *texts; i++)
        EXPECT_EQ(enumString(again, ("S" + std::to_string(i)).c_str()), texts[i]);
}

TEST_F(Win32RegistryKeyTest, MachineKeyIsReadOnlyWhenTheUserHasNone)
{
    HKEY machine;
    // Needs the right to write to the machine's part of the registry; without it the test fails
    // here, before RegistryKey is used.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &machine, nullptr),
              ERROR_SUCCESS)
        << "cannot make the machine's test key";
    const DWORD stored = 1280;
    RegSetValueExA(machine, "Width", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), 4);
    RegCloseKey(machine);

    RegistryKey key;
    // The user has no key at this path, yet opening succeeds through the machine's.
    ASSERT_EQ(key.open(path.c_str()), REGISTRY_OK);
    uint32_t value = 0;
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_OK);
    EXPECT_EQ(value, 1280u);
    EXPECT_NE(key.setDword("Width", 1), REGISTRY_OK);  // opened for reading only
    SettingsKey values;
    ASSERT_EQ(RegistryKey::readValues(path.c_str(), values), REGISTRY_OK);
    EXPECT_EQ(values.values.size(), 1u);

    // Writes make the user's key, which is read from then on.
    ASSERT_EQ(key.create(path.c_str()), REGISTRY_OK);
    EXPECT_EQ(key.setDword("Width", 800), REGISTRY_OK);
    key.close();
    // Both keys exist now, and reading must give the user's 800 and not the machine's 1280.
    ASSERT_EQ(key.open(path.c_str()), REGISTRY_OK);
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_OK);
    EXPECT_EQ(value, 800u);
    DWORD raw = 0;
    EXPECT_TRUE(rawDword(HKEY_LOCAL_MACHINE, path, "Width", raw));
    // The user's write left the machine's value as it was.
    EXPECT_EQ(raw, 1280u);
}
