/*
 * Runs RegistryKey against real settings files in a temporary folder and checks both the results
 * it returns and the exact text left on disk. Most tests prepare a file, open or create the key,
 * change values, close it, and then compare the file or read it back through a second key. Value
 * changes stay in the key until it is closed or destroyed, so checks of the file have to come
 * after that. Messages on standard error are said once per process, so the tests that match them
 * run their body in a child process and report each failed step by its exit status.
 */
#include "RegistryKeyFixture.h"

#include "platform/linux/SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

TEST_F(RegistryKeyTest, PathFollowsXdgConfigHome)
{
    // The fixture has already pointed XDG_CONFIG_HOME at the temporary folder, so this is the
    // plain case.
    EXPECT_EQ(settingsPath(), file());
    const char* home = std::getenv("HOME");
    // Copied because the setenv below may invalidate the pointer getenv returned. The fixture
    // restores XDG_CONFIG_HOME but not HOME, so this test has to put HOME back itself.
    std::string oldHome = home ? home : "";
    // A relative XDG_CONFIG_HOME is ignored, and the path falls back to .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    setenv("HOME", dir.path().c_str(), 1);
    EXPECT_EQ(settingsPath(), dir.file(".config/Zorva/settings.reg"));
    if (home) setenv("HOME", oldHome.c_str(), 1);
    else unsetenv("HOME");
}

TEST_F(RegistryKeyTest, OpenFailsWhenAbsentAndKeepsTheKeyHeld)
{
    RegistryKey key;
    EXPECT_EQ(key.open(SETTINGS_KEY), REGISTRY_NOT_FOUND);
    EXPECT_FALSE(key.isOpen());
    uint32_t value = 7;
    // Without an open key a read fails and leaves the caller's variable as it was, which is why
    // value starts at 7 and not 0.
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_INVALID_HANDLE);
    EXPECT_EQ(value, 7u);

    ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
    // create writes the file at once, with the key's section and no values, and does not wait for
    // close.
    EXPECT_EQ(readFile(file()), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n");
    // A failed open does not drop the key already held: the write and read that follow still go to
    // SETTINGS_KEY.
    EXPECT_EQ(key.open("SOFTWARE\\Missing"), REGISTRY_NOT_FOUND);
    EXPECT_TRUE(key.isOpen());
    EXPECT_EQ(key.setDword("Width", 1024), REGISTRY_OK);
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_OK);
    EXPECT_EQ(value, 1024u);
    key.close();
    EXPECT_FALSE(key.isOpen());

    RegistryKey other;
    // Key paths match in any case, as value names do.
    EXPECT_EQ(other.open("software\\zorva"), REGISTRY_OK);
}

TEST_F(RegistryKeyTest, RoundTripAndTypes)
{
    {
        RegistryKey key;
        ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
        EXPECT_EQ(key.setDword("Width", 800), REGISTRY_OK);
        EXPECT_EQ(key.setDword("Neg", uint32_t(-1)), REGISTRY_OK);
        EXPECT_EQ(key.setString("Title", "my chess"), REGISTRY_OK);
        EXPECT_EQ(key.setString("One", "1"), REGISTRY_OK);
        // Replaces the 800 set above. The entry keeps its first spelling and its place, so the
        // file shows "Width" first, with 640 as 00000280.
        EXPECT_EQ(key.setDword("width", 640), REGISTRY_OK);  // same value, any case
    }
    // The key's destructor at the end of the block wrote the changes; there was no explicit close.
    EXPECT_EQ(readFile(file()),
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n"
              "\"Width\"=dword:00000280\n\"Neg\"=dword:ffffffff\n\"Title\"=\"my chess\"\n\"One\"=\"1\"\n");

    RegistryKey key;
    ASSERT_EQ(key.open(SETTINGS_KEY), REGISTRY_OK);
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
    // The string "1" is stored as the two bytes 31 00. On a little-endian machine they replace the
    // low bytes DD and CC, giving 0xAABB0031, and the upper two bytes stay.
    value = 0xAABBCCDD;
    EXPECT_EQ(key.readDword("One", value), REGISTRY_OK);
    EXPECT_EQ(value, 0xAABB0031u);
    value = 5;
    EXPECT_EQ(key.readDword("Missing", value), REGISTRY_NOT_FOUND);
    EXPECT_EQ(value, 5u);

    uint32_t count, longestName, longestData;
    ASSERT_EQ(key.queryInfo(count, longestName, longestData), REGISTRY_OK);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(longestName, 5u);  // "Width", "Title"
    EXPECT_EQ(longestData, 9u);  // "my chess" and its terminator

    // Both buffers are exactly as large as queryInfo asks for: the name length leaves out the
    // terminator, hence 5 + 1, while the data length counts it, hence 9.
    char name[6];
    uint8_t data[9];
    uint32_t type, size = sizeof data;
    // Indexes follow the order in the file: 0 Width, 1 Neg, 2 Title, 3 One.
    ASSERT_EQ(key.enumValue(2, name, sizeof name, type, data, size), REGISTRY_OK);
    EXPECT_STREQ(name, "Title");
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 9u);
    // size goes in as the room available and comes back as the length of the data, so it has to be
    // reset before each call.
    size = sizeof data;
    ASSERT_EQ(key.enumValue(1, name, sizeof name, type, data, size), REGISTRY_OK);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);
    size = 4;
    // With too little room for the data, size still comes back as the 9 bytes needed, so a caller
    // can retry with a larger buffer.
    EXPECT_EQ(key.enumValue(2, name, sizeof name, type, data, size), REGISTRY_MORE_DATA);
    EXPECT_EQ(size, 9u);
    size = sizeof data;
    // "Width" needs 6 bytes with its terminator; a name buffer of 5 is refused even though the
    // data would fit.
    EXPECT_EQ(key.enumValue(0, name, 5, type, data, size), REGISTRY_MORE_DATA);
    EXPECT_EQ(key.enumValue(4, name, sizeof name, type, data, size), REGISTRY_NO_MORE_ITEMS);

    EXPECT_EQ(key.deleteValue("TITLE"), REGISTRY_OK);
    EXPECT_EQ(key.deleteValue("Title"), REGISTRY_NOT_FOUND);
    ASSERT_EQ(key.queryInfo(count, longestName, longestData), REGISTRY_OK);
    EXPECT_EQ(count, 3u);
    // With Title gone the longest data is a DWORD's 4 bytes; "1" takes 2 with its terminator.
    EXPECT_EQ(longestData, 4u);
}

TEST_F(RegistryKeyTest, ChangesThroughOneKeyAreWrittenOnceAtClose)
{
    {
        RegistryKey key;
        ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
        EXPECT_EQ(key.setString("Gone", "x"), REGISTRY_OK);
    }
    // The file is replaced, never written in place: a new inode for each write.
    auto inode = [&] {
        struct stat info;
        // Gives 0 when the file is missing, so a vanished file also differs from the inode noted
        // before.
        return stat(file().c_str(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    RegistryKey key;
    ASSERT_EQ(key.open(SETTINGS_KEY), REGISTRY_OK);
    const ino_t before = inode();
    const char* names[] = {"WindowedLeft", "WindowedRight", "WindowedTop", "WindowedBottom", "MouseSpeed"};
    for (uint32_t i = 0; i < 5; i++) {
        ASSERT_EQ(key.setDword(names[i], 10 + i), REGISTRY_OK);
        EXPECT_EQ(inode(), before) << "written at " << names[i];
    }
    EXPECT_EQ(key.deleteValue("Gone"), REGISTRY_OK);
    // The first delete is only pending, yet this key already treats the value as gone.
    EXPECT_EQ(key.deleteValue("Gone"), REGISTRY_NOT_FOUND);
    EXPECT_EQ(inode(), before);

    // Reads through the key see its changes; other keys see the file.
    uint32_t value = 0, count, longestName, longestData;
    EXPECT_EQ(key.readDword("WindowedTop", value), REGISTRY_OK);
    EXPECT_EQ(value, 12u);
    ASSERT_EQ(key.queryInfo(count, longestName, longestData), REGISTRY_OK);
    // The five values just set; "Gone" is still in the file but no longer counted through this
    // key.
    EXPECT_EQ(count, 5u);
    RegistryKey other;
    ASSERT_EQ(other.open(SETTINGS_KEY), REGISTRY_OK);
    // The second key reads the file, which has neither the new values nor the delete yet.
    EXPECT_EQ(other.readDword("MouseSpeed", value), REGISTRY_NOT_FOUND);
    EXPECT_EQ(enumString(other, "Gone"), "x");

    EXPECT_EQ(key.close(), REGISTRY_OK);
    const ino_t after = inode();
    EXPECT_NE(after, before);
    // Closing a key that is already closed succeeds and must not replace the file again, which the
    // unchanged inode shows.
    EXPECT_EQ(key.close(), REGISTRY_OK);  // nothing left to write
    EXPECT_EQ(inode(), after);
    EXPECT_EQ(readFile(file()), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n"
                                "\"WindowedLeft\"=dword:0000000a\n\"WindowedRight\"=dword:0000000b\n"
                                "\"WindowedTop\"=dword:0000000c\n\"WindowedBottom\"=dword:0000000d\n"
                                "\"MouseSpeed\"=dword:0000000e\n");
}

// Pending changes are applied to the file's values by name when the key closes, and the last
// change to a name wins. A is deleted and then set to 10, so it stays in first place as 0000000a;
// B becomes 20, written 00000014; C goes; D is set and deleted before the close and never reaches
// the file; E is appended.
TEST_F(RegistryKeyTest, PendingChangesMergeWithTheFileByName)
{
    writeFile("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n"
              "\"A\"=dword:00000001\n\"B\"=dword:00000002\n\"C\"=dword:00000003\n");
    RegistryKey key;
    ASSERT_EQ(key.open(SETTINGS_KEY), REGISTRY_OK);
    ASSERT_EQ(key.setDword("b", 20), REGISTRY_OK);   // over B, keeping its name and place
    ASSERT_EQ(key.deleteValue("a"), REGISTRY_OK);
    ASSERT_EQ(key.setDword("D", 4), REGISTRY_OK);
    ASSERT_EQ(key.setDword("E", 5), REGISTRY_OK);
    ASSERT_EQ(key.deleteValue("d"), REGISTRY_OK);    // a pending value
    ASSERT_EQ(key.deleteValue("C"), REGISTRY_OK);
    ASSERT_EQ(key.setDword("a", 10), REGISTRY_OK);  // set again after its delete
    ASSERT_EQ(key.close(), REGISTRY_OK);
    // "a" and "b" were given in lower case, but the file keeps the spelling it already had.
    EXPECT_EQ(readFile(file()), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n"
                                "\"A\"=dword:0000000a\n\"B\"=dword:00000014\n\"E\"=dword:00000005\n");
}

TEST_F(RegistryKeyTest, StringsSurviveEscaping)
{
    // Each text holds something the file format gives a meaning to: quotes, a trailing backslash,
    // line breaks, characters that already look like escapes, nothing at all, and a text shaped
    // like a section and a value.
    const char* texts[] = {"say \"hi\"", "C:\\path\\", "line one\nline two\r\nthree", "\\\"\\n", "", "[x]=dword:1"};
    RegistryKey key;
    ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
    for (size_t i = 0; i < sizeof texts / sizeof *texts; i++)
        ASSERT_EQ(key.setString(("S" + std::to_string(i)).c_str(), texts[i]), REGISTRY_OK);
    // Names go through the same escaping as values, so a quote or a trailing backslash in a name
    // must not end it early.
    ASSERT_EQ(key.setString("Odd \"name\"\\", "v"), REGISTRY_OK);
    ASSERT_EQ(key.close(), REGISTRY_OK);

    // A second key is used so that the strings come from the file and not from the first key's
    // memory.
    RegistryKey again;
    ASSERT_EQ(again.open(SETTINGS_KEY), REGISTRY_OK);
    for (size_t i = 0; i < sizeof texts / sizeof *texts; i++)
        EXPECT_EQ(enumString(again, ("S" + std::to_string(i)).c_str()), texts[i]);
    EXPECT_EQ(enumString(again, "Odd \"name\"\\"), "v");
}

TEST_F(RegistryKeyTest, HandEditedFileIsRead)
{
    // The file has CRLF line ends, and the carriage return must not become part of the section
    // name or the number.
    writeFile("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\r\n\"VSync\"=dword:00000001\r\n");
    RegistryKey key;
    ASSERT_EQ(key.open(SETTINGS_KEY), REGISTRY_OK);
    uint32_t value = 0;
    EXPECT_EQ(key.readDword("vsync", value), REGISTRY_OK);
    EXPECT_EQ(value, 1u);
}

TEST_F(RegistryKeyTest, CorruptFileReadsEmptyAndIsMovedAside)
{
    const std::string garbage = "this is not\na registry export\n";
    writeFile(garbage);
    RegistryKey key;
    // A file that cannot be parsed counts as one without the key, so open says "not found" and not
    // "access denied".
    EXPECT_EQ(key.open(SETTINGS_KEY), REGISTRY_NOT_FOUND);
    EXPECT_EQ(readFile(file()), garbage);  // reading never touches it

    // create is about to write, so this is where the unreadable text is moved to settings.reg.bad
    // and a new file takes its place.
    ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
    EXPECT_EQ(readFile(file("settings.reg.bad")), garbage);
    ASSERT_EQ(key.setDword("Width", 1), REGISTRY_OK);
    ASSERT_EQ(key.close(), REGISTRY_OK);
    EXPECT_EQ(readFile(file("settings.reg.bad")), garbage);

    // A second corrupt file does not replace the first one moved aside.
    ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
    writeFile("REGEDIT4\n[K\n\"broken\n");
    // The file was made corrupt while the key was open. The new value is pending in the key, so
    // the read below finds it whatever the file holds.
    ASSERT_EQ(key.setDword("Width", 2), REGISTRY_OK);
    uint32_t value = 0;
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_OK);
    EXPECT_EQ(value, 2u);
    ASSERT_EQ(key.close(), REGISTRY_OK);
    EXPECT_EQ(readFile(file("settings.reg.bad")), garbage);
    // settings.reg.bad is taken, so the second corrupt file gets the next free name, with .1
    // added.
    EXPECT_EQ(readFile(file("settings.reg.bad.1")), "REGEDIT4\n[K\n\"broken\n");
    ASSERT_EQ(key.open(SETTINGS_KEY), REGISTRY_OK);
    value = 0;
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_OK);
    EXPECT_EQ(value, 2u);
}

// A section for another key is written back unchanged and in place; the new section goes after it,
// set off by a blank line.
TEST_F(RegistryKeyTest, KeepsOtherKeysOfTheFile)
{
    writeFile("REGEDIT4\n\n[HKEY_CURRENT_USER\\Other]\n\"Keep\"=\"me\"\n");
    RegistryKey key;
    ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
    ASSERT_EQ(key.setDword("Width", 1), REGISTRY_OK);
    ASSERT_EQ(key.close(), REGISTRY_OK);
    EXPECT_EQ(readFile(file()),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Other]\n\"Keep\"=\"me\"\n"
              "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n\"Width\"=dword:00000001\n");
}

// The names in a folder, sorted.
static std::vector<std::string> listing(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // directory_iterator promises no order, so the names are sorted to make lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// Saving must replace the file a link leads to and leave the link itself alone. Each row sets up
// links in Zorva/ and perhaps a file in elsewhere/, saves one value, and then checks the links,
// the text of the real file and the names in both folders.
TEST_F(RegistryKeyTest, WritesThroughSymbolicLinks)
{
    const std::string header = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n";
    // The value written is appended to a readable file, as old + written. With a dangling link or
    // a corrupt target the result starts from an empty key, hence header + written.
    const std::string old = header + "\"Width\"=dword:00000400\n", written = "\"Name\"=\"value\"\n";
    const std::string garbage = "not a registry export\n";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // in Zorva/: name, what it holds
        std::string before;                                      // the text in elsewhere/real.reg; "" for none
        std::string after;
        std::vector<std::string> inElsewhere;
    } cases[] = {
        {"absolute", {{"settings.reg", dir.file("elsewhere/real.reg")}}, old, old + written, {"real.reg"}},
        {"relative", {{"settings.reg", "../elsewhere/real.reg"}}, old, old + written, {"real.reg"}},
        {"chain", {{"settings.reg", "next"}, {"next", "../elsewhere/real.reg"}}, old, old + written, {"real.reg"}},
        {"dangling", {{"settings.reg", "../elsewhere/real.reg"}}, "", header + written, {"real.reg"}},
        {"corrupt", {{"settings.reg", "../elsewhere/real.reg"}}, garbage, header + written, {"real.reg", "real.reg.bad"}},
    };
    for (const Case& c : cases) {
        for (const char* folder : {"Zorva", "elsewhere"}) {
            // Both folders are rebuilt for each row, so links and .bad files of one row cannot
            // affect the next.
            std::filesystem::remove_all(dir.path() / folder);
            std::filesystem::create_directories(dir.path() / folder);
        }
        std::vector<std::string> inZorva;
        for (const auto& link : c.links) {
            std::filesystem::create_symlink(link.second, dir.path() / "Zorva" / link.first);
            inZorva.push_back(link.first);
        }
        // The links come in table order, "settings.reg" before "next", while listing returns them
        // sorted.
        std::sort(inZorva.begin(), inZorva.end());
        if (!c.before.empty()) std::ofstream(dir.file("elsewhere/real.reg")) << c.before;

        RegistryKey key;
        ASSERT_EQ(writeOne(key, "Name", "value"), REGISTRY_OK) << c.what;
        // With an error code read_symlink does not throw if a link was replaced by a plain file;
        // it returns an empty path, which fails the comparison.
        std::error_code notLink;
        for (const auto& link : c.links)
            EXPECT_EQ(std::filesystem::read_symlink(dir.path() / "Zorva" / link.first, notLink), link.second) << c.what;
        EXPECT_EQ(readFile(dir.file("elsewhere/real.reg")), c.after) << c.what;
        // Anything beyond the links would be a temporary or .bad file left beside the link; those
        // belong beside the real file.
        EXPECT_EQ(listing(dir.path() / "Zorva"), inZorva) << c.what;
        EXPECT_EQ(listing(dir.path() / "elsewhere"), c.inElsewhere) << c.what;
    }
    // Relies on "corrupt" being the last row, since the folders are emptied at the start of each
    // row and not at its end.
    EXPECT_EQ(readFile(dir.file("elsewhere/real.reg.bad")), garbage);
}

// Each row puts a different obstacle in the way of the save and gives the result code and the
// system's reason expected for it. A location that cannot be read as a settings file gives
// REGISTRY_ACCESS_DENIED; a folder that cannot be created gives REGISTRY_WRITE_FAULT.
TEST_F(RegistryKeyTest, FailedWritesSayWhy)
{
    struct Case {
        const char* what;
        // Runs after the reset at the top of the loop, and may point XDG_CONFIG_HOME elsewhere.
        std::function<void()> prepare;
        int result;
        std::string reason;
    } cases[] = {
        {"a folder where the file goes", [&] { std::filesystem::create_directories(file()); },
         REGISTRY_ACCESS_DENIED, "Is a directory"},
        {"XDG_CONFIG_HOME a file",
         [&] {
             std::ofstream(dir.file("plain")) << "x";
             setenv("XDG_CONFIG_HOME", dir.file("plain").c_str(), 1);
         },
         REGISTRY_ACCESS_DENIED, "Not a directory"},
        {"XDG_CONFIG_HOME a dangling link",
         [&] {
             std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "link");
             setenv("XDG_CONFIG_HOME", dir.file("link").c_str(), 1);
         },
         REGISTRY_WRITE_FAULT, "cannot create folder " + dir.file("link/Zorva") + ": No such file or directory"},
        {"a link to itself",
         [&] {
             std::filesystem::create_directories(dir.path() / "Zorva");
             std::filesystem::create_symlink("settings.reg", file());
         },
         REGISTRY_ACCESS_DENIED, "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir.path() / "Zorva");
        // Two of the rows change XDG_CONFIG_HOME, so it is set back before the next row prepares
        // its own obstacle.
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
        c.prepare();
        RegistryKey key;
        EXPECT_EQ(writeOne(key, "Name", "value"), c.result) << c.what;
        // Built after prepare, because settingsPath follows the XDG_CONFIG_HOME the row may have
        // changed.
        std::string message = "cannot save settings to " + settingsPath() + ": " + c.reason;
        EXPECT_EQ(key.lastError(), message) << c.what;
        // The reason is available from the key and also without one, through settingsWriteError.
        EXPECT_EQ(settingsWriteError(), message) << c.what;
    }
    // A write that succeeds clears the key's reason.
    setenv("XDG_CONFIG_HOME", dir.file("fresh").c_str(), 1);
    RegistryKey key;
    // A folder stands where the file belongs, so the first write fails; once it is removed, the
    // same key object succeeds and its old reason must be gone.
    std::filesystem::create_directories(dir.path() / "fresh/Zorva/settings.reg");
    EXPECT_EQ(writeOne(key, "Name", "value"), REGISTRY_ACCESS_DENIED);
    std::filesystem::remove(dir.path() / "fresh/Zorva/settings.reg");
    EXPECT_EQ(writeOne(key, "Name", "value"), REGISTRY_OK);
    EXPECT_EQ(key.lastError(), "");
}

TEST_F(RegistryKeyTest, ReadOnlyFolderSaysPermissionDenied)
{
    // Permission bits do not stop root, so the write would succeed and the test would prove
    // nothing.
    if (geteuid() == 0) GTEST_SKIP() << "SKIPPED: root writes into a read-only folder";
    RegistryKey key;
    ASSERT_EQ(writeOne(key, "Name", "old"), REGISTRY_OK);
    // Mode 0500 lets the file be found and read but allows no new entry in the folder. The save
    // needs one for its temporary, so it fails although settings.reg itself could be written.
    chmod(dir.file("Zorva").c_str(), 0500);
    EXPECT_EQ(writeOne(key, "Name", "new"), REGISTRY_WRITE_FAULT);
    // Put back before the checks, so that the temporary folder can be removed afterwards.
    chmod(dir.file("Zorva").c_str(), 0700);
    EXPECT_EQ(key.lastError(), "cannot save settings to " + settingsPath() + ": Permission denied");
    // The failed save still ended with the key closed, so nothing can be read through it.
    EXPECT_EQ(enumString(key, "Name"), "<no key>");
    RegistryKey again;
    ASSERT_EQ(again.open(SETTINGS_KEY), REGISTRY_OK);
    EXPECT_EQ(enumString(again, "Name"), "old");
}

// Each runs in a fresh process, which has printed nothing yet.
TEST_F(RegistryKeyTest, FirstFailedWriteGoesToStandardErrorOnce)
{
    // The threadsafe style starts the test program again for the child instead of continuing in a
    // fork, so nothing said earlier in this process counts.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto failTwice = [&] {
        std::filesystem::create_directories(file());
        RegistryKey key;
        writeOne(key, "Name", "one");
        writeOne(key, "Name", "two");
        std::exit(0);
    };
    // The pattern is anchored at both ends and allows one line, so a message for the second
    // failure would break the match.
    EXPECT_EXIT(failTwice(), ::testing::ExitedWithCode(0),
                "^zorva-chess: cannot save settings to [^\n]*/Zorva/settings\\.reg: Is a directory\n$");
}

TEST_F(RegistryKeyTest, FullDiskKeepsTheOldFileAndSaysWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Files may grow to 4 KiB only: a longer write fails as on a full disk.
    auto writeTooMuch = [&] {
        RegistryKey key;
        // The first save comes before the limit is set, so there is an old file to protect. The
        // exit statuses differ so that a failure shows which step went wrong.
        if (writeOne(key, "Name", "old") != REGISTRY_OK) std::exit(2);
        const std::string before = readFile(file());
        // By default this signal ends the process when the limit is passed. Ignored, the write
        // fails with "File too large" instead and the error path runs.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The name's 8192 characters alone exceed the 4096 bytes allowed, while the message on
        // standard error, captured in a file, stays below them.
        if (writeOne(key, "Name", std::string(8192, 'n').c_str()) != REGISTRY_WRITE_FAULT) std::exit(3);
        if (readFile(file()) != before) std::exit(4);
        // Just settings.reg may be left: the half-written temporary has to be removed after the
        // failure.
        if (std::distance(std::filesystem::directory_iterator(dir.path() / "Zorva"), {}) != 1) std::exit(5);
        std::exit(0);
    };
    EXPECT_EXIT(writeTooMuch(), ::testing::ExitedWithCode(0),
                "^zorva-chess: cannot save settings to [^\n]*: File too large\n$");
}

// A settings file of exactly size bytes holding Width 1024, padded with a comment.
static std::string paddedSettings(size_t size)
{
    std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n\"Width\"=dword:00000400\n;";
    // The text so far is 70 bytes and one is kept for the final newline, so a size of 100 adds 29
    // x's. The size must be at least 71; below that the unsigned subtraction wraps.
    text.append(size - text.size() - 1, 'x');
    return text + "\n";
}

// The bound is inclusive: a file of exactly MAX_SETTINGS_FILE bytes is read, one byte more is
// refused for reading and writing alike.
TEST_F(RegistryKeyTest, FileLargerThanTheBoundIsKeptAndReadsAsEmpty)
{
    struct Case {
        size_t size;
        bool readable;
    } cases[] = {{MAX_SETTINGS_FILE, true}, {MAX_SETTINGS_FILE + 1, false}};
    for (const Case& c : cases) {
        writeFile(paddedSettings(c.size));
        RegistryKey key;
        uint32_t width = 0;
        EXPECT_EQ(key.open(SETTINGS_KEY), c.readable ? REGISTRY_OK : REGISTRY_ACCESS_DENIED) << c.size;
        EXPECT_EQ(key.readDword("Width", width), c.readable ? REGISTRY_OK : REGISTRY_INVALID_HANDLE) << c.size;
        // After the refused open the read has no key, so width keeps its 0.
        EXPECT_EQ(width, c.readable ? 1024u : 0u);
        EXPECT_EQ(writeOne(key, "Name", "value"), c.readable ? REGISTRY_OK : REGISTRY_ACCESS_DENIED) << c.size;
        // The save has changed the readable file, so the checks that nothing changed apply to the
        // large one alone.
        if (c.readable) continue;
        EXPECT_EQ(key.lastError(), "cannot save settings to " + settingsPath() +
                                       ": the file is larger than 16 MiB, so it is kept as it is");
        // Compared inside EXPECT_TRUE so that a failure does not print two texts of 16 MiB.
        EXPECT_TRUE(readFile(file()) == paddedSettings(c.size)) << "the large file was changed";
        // A single entry means that the large file was not moved aside as a corrupt one is, and
        // that no temporary was left.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "Zorva"), {}), 1);
    }
}

TEST_F(RegistryKeyTest, FileLargerThanTheBoundIsSaidOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Opens twice and writes twice; the pattern allows one line about reading and one about
    // saving, in that order.
    auto readAndWrite = [&] {
        writeFile(paddedSettings(MAX_SETTINGS_FILE + 1));
        RegistryKey key;
        key.open(SETTINGS_KEY);
        key.open(SETTINGS_KEY);
        writeOne(key, "Name", "one");
        writeOne(key, "Name", "two");
        std::exit(0);
    };
    EXPECT_EXIT(readAndWrite(), ::testing::ExitedWithCode(0),
                "^zorva-chess: settings file [^\n]*/settings\\.reg is larger than 16 MiB: read as empty and kept as it is\n"
                "zorva-chess: cannot save settings to [^\n]*: the file is larger than 16 MiB, so it is kept as it is\n$");
}

// A save puts a new file in place of the old one, and a file made by root would belong to root.
// Owner, group and mode therefore have to be carried over, or the user could lose access to the
// settings.
TEST_F(RegistryKeyTest, SaveAsRootKeepsTheUsersFile)
{
    if (geteuid() != 0) GTEST_SKIP() << "SKIPPED: needs root to save another user's file";
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "SKIPPED: no user nobody";
    writeFile("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n\"Width\"=dword:00000400\n");
    ASSERT_EQ(chown(file().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(chmod(file().c_str(), 0644), 0);
    RegistryKey key;
    ASSERT_EQ(writeOne(key, "Name", "value"), REGISTRY_OK);
    struct stat info;
    ASSERT_EQ(stat(file().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, nobody->pw_uid);
    EXPECT_EQ(info.st_gid, nobody->pw_gid);
    // The mask drops the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(enumString(key, "Name"), "<no key>");
    RegistryKey again;
    ASSERT_EQ(again.open(SETTINGS_KEY), REGISTRY_OK);
    EXPECT_EQ(enumString(again, "Name"), "value");
}

TEST_F(RegistryKeyTest, NewFileIsTheUsersOnly)
{
    RegistryKey key;
    ASSERT_EQ(writeOne(key, "Name", "value"), REGISTRY_OK);
    struct stat info;
    ASSERT_EQ(stat(file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // A save that fails leaves no file where there was none.
    std::filesystem::remove(file());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Standard error, a file here, cannot grow either: only the status tells.
    auto failOnFullDisk = [&] {
        signal(SIGXFSZ, SIG_IGN);
        // Even a file with an empty section is longer than 16 bytes, so the save cannot complete.
        rlimit limit = {16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        RegistryKey failing;
        if (writeOne(failing, "Name", "value") != REGISTRY_WRITE_FAULT) std::exit(2);
        // Status 3 means that a partial settings file was left where none had been.
        std::exit(std::filesystem::exists(file()) ? 3 : 0);
    };
    // The empty pattern accepts any output; the exit status carries the result.
    EXPECT_EXIT(failOnFullDisk(), ::testing::ExitedWithCode(0), "");
}

// Each runs in a fresh process, which has said nothing yet.
TEST_F(RegistryKeyTest, PipeOrDeviceInPlaceOfTheFileIsReadEmptyAndKept)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto readAndWrite = [&](const std::string& path) {
        // No writer opens the pipe: a blocking open would wait for ever.
        alarm(20);
        RegistryKey key;
        if (key.open(SETTINGS_KEY) != REGISTRY_ACCESS_DENIED) std::exit(2);
        // The second open and the readValues call below meet the same file again and must add no
        // further message.
        key.open(SETTINGS_KEY);
        SettingsKey values;
        if (RegistryKey::readValues(SETTINGS_KEY, values) != REGISTRY_ACCESS_DENIED) std::exit(3);
        if (writeOne(key, "Name", "one") != REGISTRY_ACCESS_DENIED) std::exit(4);
        if (key.lastError() != "cannot save settings to " + settingsPath() +
                                   ": the file is not a regular file, so it is kept as it is")
            std::exit(5);
        struct stat info;
        // lstat does not follow links, so path is the object itself: the pipe, or /dev/null and
        // not the link to it. A regular file here would mean that the save had replaced it.
        if (lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) std::exit(6);
        if (std::distance(std::filesystem::directory_iterator(dir.path() / "Zorva"), {}) != 1) std::exit(7);
        std::exit(0);
    };
    const char* said = "^zorva-chess: settings file [^\n]*/settings\\.reg is not a regular file: read as empty and kept as "
                       "it is\nzorva-chess: cannot save settings to [^\n]*: the file is not a regular file, so it is "
                       "kept as it is\n$";
    std::filesystem::create_directories(dir.path() / "Zorva");
    ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
    EXPECT_EXIT(readAndWrite(file()), ::testing::ExitedWithCode(0), said) << "a pipe";
    // The pipe has to go first, since create_symlink fails if the name exists.
    std::filesystem::remove(file());
    std::filesystem::create_symlink("/dev/null", file());
    EXPECT_EXIT(readAndWrite("/dev/null"), ::testing::ExitedWithCode(0), said) << "a link to /dev/null";
}

// Each runs in a fresh process, which has said nothing yet.
TEST_F(RegistryKeyTest, HandEditedFileKeepsItsCommentsAndSaysOnceWhatItCouldNotRead)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto edit = [&] {
        writeFile("Windows Registry Editor Version 5.00\n; my settings\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n"
                  "\"Width\" = dword:00000500 \n\"VSync\"=dword:00000001\n\"Height\"=dword:4OO\n");
        RegistryKey key;
        uint32_t width = 0, vsync = 0;
        if (key.open(SETTINGS_KEY) != REGISTRY_OK || key.readDword("Width", width) != REGISTRY_OK ||
            key.readDword("VSync", vsync) != REGISTRY_OK || width != 0x500 || vsync != 1)
            std::exit(2);
        // Values written go before the bad line, which is not said again.
        if (writeOne(key, "Name", "value") != REGISTRY_OK || writeOne(key, "Other", "value") != REGISTRY_OK)
            std::exit(3);
        // Saving tidies what it understood: a blank line follows the heading and the spaces around
        // Width's "=" are gone. The comment and the unreadable line come back as they were.
        if (readFile(file()) != "Windows Registry Editor Version 5.00\n\n; my settings\n"
                                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n\"Width\"=dword:00000500\n"
                                "\"VSync\"=dword:00000001\n\"Name\"=\"value\"\n\"Other\"=\"value\"\n"
                                "\"Height\"=dword:4OO\n")
            std::exit(4);
        std::exit(0);
    };
    EXPECT_EXIT(edit(), ::testing::ExitedWithCode(0),
                "^zorva-chess: settings file [^\n]*/settings\\.reg: line 6 not understood, kept as it stands; the other "
                "settings are read\n$");
}

// The first save moves the corrupt file aside and says so. The second finds the good file the
// first one left, so the pattern expects a single line.
TEST_F(RegistryKeyTest, FileMovedAsideIsSaid)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto save = [&] {
        writeFile("not a registry export\n");
        RegistryKey key;
        if (writeOne(key, "Name", "one") != REGISTRY_OK || writeOne(key, "Name", "two") != REGISTRY_OK) std::exit(2);
        std::exit(0);
    };
    EXPECT_EXIT(save(), ::testing::ExitedWithCode(0),
                "^zorva-chess: settings file [^\n]*/settings\\.reg holds no usable settings: moved aside to "
                "[^\n]*/settings\\.reg\\.bad, and the defaults serve\n$");
}
