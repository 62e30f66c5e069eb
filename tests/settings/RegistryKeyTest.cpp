/*
 * Drives a registry key kept in a text file and checks both sides of it: what the key's methods
 * return, and the exact text or inode on disk. The fixture points XDG_CONFIG_HOME at a temporary
 * folder, because the settings path is worked out from the environment. A key is created or
 * opened, gathers changes in memory and writes them at close or in its destructor, so a test must
 * end the key before it looks for those changes in the file. The last test kills forked writers to
 * check that the file stays whole.
 */
#include "platform/RegistryKey.h"
#include "settings/EnumString.h"

#include "platform/SettingsFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The test framework builds a new fixture for each test, so each one starts with its own folder
// and no settings file.
class RegistryKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // The text is copied because setenv may make the pointer from getenv invalid. The flag
        // tells a variable that was unset from one that was set but empty.
        if (old) saved = old, hadOld = true;
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (hadOld) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
    }

    std::string file(const char* name = "settings.reg") const { return dir.file(std::string("Zorva/") + name); }

    std::string readFile(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void writeFile(const std::string& text) const
    {
        std::filesystem::create_directories(dir.path() / "Zorva");
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // in the file before a key reads it.
        std::ofstream(file(), std::ios::binary) << text;
    }

    TempDir dir;
    std::string saved;
    bool hadOld = false;
};

} // namespace

// The path comes from XDG_CONFIG_HOME when that is absolute, and otherwise from .config under
// HOME.
TEST_F(RegistryKeyTest, PathFollowsXdgConfigHome)
{
    EXPECT_EQ(settingsPath(), file());
    const char* home = std::getenv("HOME");
    // Copied before HOME is changed, for the same reason as in SetUp. TearDown restores only
    // XDG_CONFIG_HOME, so this test puts HOME back itself.
    std::string oldHome = home ? home : "";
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
    // A value the file never holds, to show that a failed read leaves the caller's variable as it
    // was.
    uint32_t value = 7;
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_INVALID_HANDLE);
    EXPECT_EQ(value, 7u);

    ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
    // Creating a key writes its heading at once, before any value is set and without a close.
    EXPECT_EQ(readFile(file()), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n");
    // A failed open does not drop the key already held: the write and the read that follow still
    // reach it.
    EXPECT_EQ(key.open("SOFTWARE\\Missing"), REGISTRY_NOT_FOUND);
    EXPECT_TRUE(key.isOpen());
    EXPECT_EQ(key.setDword("Width", 1024), REGISTRY_OK);
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_OK);
    EXPECT_EQ(value, 1024u);
    key.close();
    EXPECT_FALSE(key.isOpen());

    RegistryKey other;
    // Key paths are matched without regard to case, so this finds the key created above.
    EXPECT_EQ(other.open("software\\zorva"), REGISTRY_OK);
}

TEST_F(RegistryKeyTest, RoundTripAndTypes)
{
    {
        // There is no close in this block: the destructor at its end writes the values that are
        // then read from the file.
        RegistryKey key;
        ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
        EXPECT_EQ(key.setDword("Width", 800), REGISTRY_OK);
        EXPECT_EQ(key.setDword("Neg", uint32_t(-1)), REGISTRY_OK);
        EXPECT_EQ(key.setString("Title", "my chess"), REGISTRY_OK);
        EXPECT_EQ(key.setString("One", "1"), REGISTRY_OK);
        EXPECT_EQ(key.setDword("width", 640), REGISTRY_OK);  // same value, any case
    }
    // Width holds the later 640, which is 0x280, but keeps its first spelling and its first place.
    // Numbers are written as eight hex digits in lower case.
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
    value = 0xAABBCCDD;
    EXPECT_EQ(key.readDword("One", value), REGISTRY_OK);
    // The text "1" is the bytes 31 00. They replace the two low bytes CC DD, and the high half
    // AABB stays.
    EXPECT_EQ(value, 0xAABB0031u);
    value = 5;
    EXPECT_EQ(key.readDword("Missing", value), REGISTRY_NOT_FOUND);
    EXPECT_EQ(value, 5u);

    uint32_t count, longestName, longestData;
    ASSERT_EQ(key.queryInfo(count, longestName, longestData), REGISTRY_OK);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(longestName, 5u);  // "Width", "Title"
    EXPECT_EQ(longestData, 9u);  // "my chess" and its terminator

    // Both buffers fit exactly: five letters and a terminator for the name, eight and a terminator
    // for the data. One byte less must fail, as the calls further down show.
    char name[6];
    uint8_t data[9];
    uint32_t type, size = sizeof data;
    ASSERT_EQ(key.enumValue(2, name, sizeof name, type, data, size), REGISTRY_OK);
    EXPECT_STREQ(name, "Title");
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 9u);
    // The size goes in as the room in the buffer and comes back as the length of the data, so it
    // is set again before the next call.
    size = sizeof data;
    ASSERT_EQ(key.enumValue(1, name, sizeof name, type, data, size), REGISTRY_OK);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);
    size = 4;
    EXPECT_EQ(key.enumValue(2, name, sizeof name, type, data, size), REGISTRY_MORE_DATA);
    // When the data does not fit, the size still comes back as the 9 bytes needed.
    EXPECT_EQ(size, 9u);
    size = sizeof data;
    // Here the data has room, but a name buffer of 5 cannot take "Width" and its terminator.
    EXPECT_EQ(key.enumValue(0, name, 5, type, data, size), REGISTRY_MORE_DATA);
    // Four values have the indexes 0 to 3, so index 4 is the first past the end.
    EXPECT_EQ(key.enumValue(4, name, sizeof name, type, data, size), REGISTRY_NO_MORE_ITEMS);

    EXPECT_EQ(key.deleteValue("TITLE"), REGISTRY_OK);
    EXPECT_EQ(key.deleteValue("Title"), REGISTRY_NOT_FOUND);
    ASSERT_EQ(key.queryInfo(count, longestName, longestData), REGISTRY_OK);
    EXPECT_EQ(count, 3u);
    // With the title gone the longest data is a number of 4 bytes; "1" takes 2.
    EXPECT_EQ(longestData, 4u);
}

TEST_F(RegistryKeyTest, ChangesThroughOneKeyAreWrittenOnceAtClose)
{
    {
        RegistryKey key;
        ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
        // Stored and written by the destructor, so that the second key has a value from the file
        // to delete.
        EXPECT_EQ(key.setString("Gone", "x"), REGISTRY_OK);
    }
    // The file is replaced, never written in place: a new inode for each write.
    auto inode = [&] {
        // An inode of 0 stands for a missing file.
        struct stat info;
        return stat(file().c_str(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    RegistryKey key;
    ASSERT_EQ(key.open(SETTINGS_KEY), REGISTRY_OK);
    const ino_t before = inode();
    const char* names[] = {"WindowedLeft", "WindowedRight", "WindowedTop", "WindowedBottom", "MouseSpeed"};
    for (uint32_t i = 0; i < 5; i++) {
        ASSERT_EQ(key.setDword(names[i], 10 + i), REGISTRY_OK);
        // An unchanged inode shows that the value just set is still held in the key.
        EXPECT_EQ(inode(), before) << "written at " << names[i];
    }
    EXPECT_EQ(key.deleteValue("Gone"), REGISTRY_OK);
    // The first delete is not in the file yet, but the key already counts the value as gone.
    EXPECT_EQ(key.deleteValue("Gone"), REGISTRY_NOT_FOUND);
    EXPECT_EQ(inode(), before);

    // Reads through the key see its changes; other keys see the file.
    uint32_t value = 0, count, longestName, longestData;
    EXPECT_EQ(key.readDword("WindowedTop", value), REGISTRY_OK);
    EXPECT_EQ(value, 12u);
    ASSERT_EQ(key.queryInfo(count, longestName, longestData), REGISTRY_OK);
    EXPECT_EQ(count, 5u);
    RegistryKey other;
    ASSERT_EQ(other.open(SETTINGS_KEY), REGISTRY_OK);
    // The second key was opened before the first one closed, so it has neither the new values nor
    // the delete.
    EXPECT_EQ(other.readDword("MouseSpeed", value), REGISTRY_NOT_FOUND);
    EXPECT_EQ(enumString(other, "Gone"), "x");

    EXPECT_EQ(key.close(), REGISTRY_OK);
    const ino_t after = inode();
    // One close brings all five values and the delete to disk in a new file.
    EXPECT_NE(after, before);
    EXPECT_EQ(key.close(), REGISTRY_OK);  // nothing left to write
    EXPECT_EQ(inode(), after);
    EXPECT_EQ(readFile(file()), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n"
                                "\"WindowedLeft\"=dword:0000000a\n\"WindowedRight\"=dword:0000000b\n"
                                "\"WindowedTop\"=dword:0000000c\n\"WindowedBottom\"=dword:0000000d\n"
                                "\"MouseSpeed\"=dword:0000000e\n");
}

TEST_F(RegistryKeyTest, StringsSurviveEscaping)
{
    // Texts that clash with the file's own syntax: quotes, a backslash at the end, line breaks,
    // characters that already look like escapes, nothing at all, and a text shaped like a key line
    // with a value.
    const char* texts[] = {"say \"hi\"", "C:\\path\\", "line one\nline two\r\nthree", "\\\"\\n", "", "[x]=dword:1"};
    RegistryKey key;
    ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
    for (size_t i = 0; i < sizeof texts / sizeof *texts; i++)
        ASSERT_EQ(key.setString(("S" + std::to_string(i)).c_str(), texts[i]), REGISTRY_OK);
    // Names stand in quotes in the file as well, so they need the same escaping as the data.
    ASSERT_EQ(key.setString("Odd \"name\"\\", "v"), REGISTRY_OK);
    ASSERT_EQ(key.close(), REGISTRY_OK);

    // Read through a new key after the close, so the texts have gone through the file and back.
    RegistryKey again;
    ASSERT_EQ(again.open(SETTINGS_KEY), REGISTRY_OK);
    for (size_t i = 0; i < sizeof texts / sizeof *texts; i++)
        EXPECT_EQ(enumString(again, ("S" + std::to_string(i)).c_str()), texts[i]);
    EXPECT_EQ(enumString(again, "Odd \"name\"\\"), "v");
}

TEST_F(RegistryKeyTest, HandEditedFileIsRead)
{
    // Line ends of CR LF, as an editor may leave them, and a name that is looked up below in
    // another case.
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
    // Text that cannot be parsed counts as a file without keys, so the result is the same as for
    // an absent key.
    EXPECT_EQ(key.open(SETTINGS_KEY), REGISTRY_NOT_FOUND);
    EXPECT_EQ(readFile(file()), garbage);  // reading never touches it

    // Creating has to write, so this is the step that moves the bad file aside and starts a new
    // one.
    ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
    EXPECT_EQ(readFile(file("settings.reg.bad")), garbage);
    ASSERT_EQ(key.setDword("Width", 1), REGISTRY_OK);
    ASSERT_EQ(key.close(), REGISTRY_OK);
    EXPECT_EQ(readFile(file("settings.reg.bad")), garbage);

    // A second corrupt file does not replace the first one moved aside.
    ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
    // Broken while the key is open. The order matters: after the create, it is the write at close
    // that meets the bad file and has to move it.
    writeFile("REGEDIT4\n[K]\n\"broken\n");
    ASSERT_EQ(key.setDword("Width", 2), REGISTRY_OK);
    uint32_t value = 0;
    // Read from the key's own state, which the broken file does not disturb.
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_OK);
    EXPECT_EQ(value, 2u);
    ASSERT_EQ(key.close(), REGISTRY_OK);
    EXPECT_EQ(readFile(file("settings.reg.bad")), garbage);
    // The first name is taken, so a number is added to it.
    EXPECT_EQ(readFile(file("settings.reg.bad.1")), "REGEDIT4\n[K]\n\"broken\n");
    ASSERT_EQ(key.open(SETTINGS_KEY), REGISTRY_OK);
    // Set back to 0, so that the 2 checked below must come from the file and not from the earlier
    // read.
    value = 0;
    EXPECT_EQ(key.readDword("Width", value), REGISTRY_OK);
    EXPECT_EQ(value, 2u);
}

TEST_F(RegistryKeyTest, KeepsOtherKeysOfTheFile)
{
    writeFile("REGEDIT4\n\n[HKEY_CURRENT_USER\\Other]\n\"Keep\"=\"me\"\n");
    RegistryKey key;
    ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
    ASSERT_EQ(key.setDword("Width", 1), REGISTRY_OK);
    ASSERT_EQ(key.close(), REGISTRY_OK);
    // The other key keeps its text and its place, and the new key is added after it with a blank
    // line between.
    EXPECT_EQ(readFile(file()),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Other]\n\"Keep\"=\"me\"\n"
              "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n\"Width\"=dword:00000001\n");
}

TEST_F(RegistryKeyTest, WriteKilledMidwayLeavesOldOrNew)
{
    // Each write stores a counter and then a large text tagged with it, so the
    // text's tag is the counter or one less in every whole file.
    const std::string filler(300000, 'z');
    for (int round = 0; round < 8; round++) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // One write at each close: the counter alone, then both.
            RegistryKey key;
            for (uint32_t i = 1;; i++) {
                if (key.create(SETTINGS_KEY) != REGISTRY_OK) _exit(1);
                if (key.setDword("Counter", i) != REGISTRY_OK || key.close() != REGISTRY_OK) _exit(1);
                if (key.create(SETTINGS_KEY) != REGISTRY_OK) _exit(1);
                if (key.setString("Blob", (std::to_string(i) + ":" + filler).c_str()) != REGISTRY_OK) _exit(1);
                if (key.close() != REGISTRY_OK) _exit(1);
            }
        }
        // The pause grows from 20 to 69 milliseconds over the eight rounds, so the kills land at
        // different points.
        usleep(20000 + 7000 * round);
        // SIGKILL cannot be caught: no destructor runs in the child and nothing is tidied up.
        kill(child, SIGKILL);
        int status;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The loop in the child has no normal end, so an exit code means that one of its calls
        // failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own";

        SettingsDocument document;
        // Loaded directly first, because through a key a corrupt file would look just like a
        // missing one.
        ASSERT_EQ(loadSettings(document), SettingsLoad::OK) << "round " << round;
        RegistryKey key;
        ASSERT_EQ(key.open(SETTINGS_KEY), REGISTRY_OK);
        uint32_t counter = 0;
        std::string blob = enumString(key, "Blob");
        if (key.readDword("Counter", counter) == REGISTRY_NOT_FOUND) {
            // Killed before its first close: the key as its create left it.
            EXPECT_EQ(blob, "<missing>");
            continue;
        }
        // Killed between the first two closes: the counter is stored and its text is not, so the
        // counter can only be 1.
        if (blob == "<missing>") {
            EXPECT_EQ(counter, 1u);
            continue;
        }
        std::string tag = blob.substr(0, blob.find(':'));
        EXPECT_TRUE(tag == std::to_string(counter) || tag == std::to_string(counter - 1)) << tag << " " << counter;
        // Checks the whole length: tag "12" needs 2 + 1 + 300000 characters.
        EXPECT_EQ(blob.size(), tag.size() + 1 + filler.size());
    }
    EXPECT_FALSE(std::filesystem::exists(file("settings.reg.bad")));
    // Only counted and printed. A killed writer may leave its temporary behind, so the number
    // depends on where the kills landed.
    int torn = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "Zorva"))
        torn += entry.path().filename().string().rfind(".settings.reg.", 0) == 0;
    std::printf("%d of 8 kills left a temporary file behind\n", torn);
}
