// Writers that die midway, and writers at the same time: the file stays
// whole, and temporary files do not pile up.
#include "RegistryKeyFixture.h"

#include "platform/linux/SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

// Saving a value also cleans the folder, and the test pins down which files that may remove: those
// whose name fits the temporary pattern exactly and that no writer has locked.
TEST_F(RegistryKeyTest, SaveRemovesTemporariesNoWriterHolds)
{
    writeFile("REGEDIT4\n");
    const std::filesystem::path folder = dir.path() / "Zorva";
    auto make = [&](const char* name) {
        std::ofstream(folder / name) << "partial";
        return (folder / name).string();
    };
    make(".settings.reg.Ab3dE9");  // a dead writer's
    make(".settings.reg.000000");
    std::string held = make(".settings.reg.LiVe12");
    // Near misses that must stay: a suffix too short, one too long, one with a character that is
    // neither letter nor digit, a name without the leading dot, and another file's temporary.
    const char* others[] = {".settings.reg.bad", ".settings.reg.Ab3dE9x", ".settings.reg.Ab-dE9", "settings.reg.Ab3dE9",
                            ".other.reg.Ab3dE9"};
    for (const char* name : others) make(name);
    // The link's name fits the pattern, but it must stay as well.
    std::filesystem::create_symlink(held, folder / ".settings.reg.link00");

    // A live writer holds a lock on its temporary file.
    int live = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    // A flock lock belongs to this one opening of the file, so it holds off another opening even
    // within the same process.
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    RegistryKey key;
    ASSERT_EQ(writeOne(key, "Name", "value"), REGISTRY_OK);
    ::close(live);

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
    // Directory iteration has no set order, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".other.reg.Ab3dE9", ".settings.reg.Ab-dE9", ".settings.reg.Ab3dE9x",
                                              ".settings.reg.LiVe12", ".settings.reg.bad", ".settings.reg.link00",
                                              "settings.reg", "settings.reg.Ab3dE9"}));
}

TEST_F(RegistryKeyTest, WritersAtOnceKeepEachOthersTemporaries)
{
    // Each writer's cleaning passes over the others' files while they write.
    pid_t writers[3];
    for (pid_t& writer : writers) {
        writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            RegistryKey key;
            // Each process writes a value of its own, so the three share only the file and its
            // folder.
            const std::string name = "Writer" + std::to_string(getpid());
            for (int i = 0; i < 150; i++)
                if (writeOne(key, name.c_str(), std::to_string(i).c_str()) != REGISTRY_OK) _exit(1);
            // Leaves at once, without running the exit handlers and destructors copied from the
            // test program.
            _exit(0);
        }
    }
    for (pid_t writer : writers) {
        int status;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    EXPECT_EQ(temporaries(dir.path() / "Zorva"), 0);
}

TEST_F(RegistryKeyTest, WritersKilledAtRandomLeaveOldOrNewAndOneTemporaryAtMost)
{
    // Each writer goes on from the counter in the file: it stores a text
    // tagged with the counter when that is behind, then the counter plus one.
    // So in every whole file the tag is the counter or one less, and the
    // counter never goes back.
    const std::string filler(8000, 'z');
    // The starting file already keeps the rule, with counter 0 and tag 0.
    RegistryKey first;
    ASSERT_EQ(first.create(SETTINGS_KEY), REGISTRY_OK);
    first.setDword("Counter", 0);
    first.setString("Blob", ("0:" + filler).c_str());
    ASSERT_EQ(first.close(), REGISTRY_OK);

    const int kills = 1000;
    // The fixed seed repeats the pauses, though scheduling still varies where each kill lands.
    std::mt19937 random(20240613);
    std::uniform_int_distribution<int> pause(0, 10000);  // microseconds from the writer's first write
    uint32_t last = 0;
    int leftBehind = 0;
    for (int round = 0; round < kills; round++) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RegistryKey key;
            uint32_t i = 0;
            if (key.open(SETTINGS_KEY) != REGISTRY_OK || key.readDword("Counter", i) != REGISTRY_OK) _exit(1);
            // With counter 7 and tag 6 the text is behind and "7:" is stored first. With tag 7 the
            // last writer died between its two saves, so only the counter is due.
            bool behind = enumString(key, "Blob").rfind(std::to_string(i) + ":", 0) != 0;
            if (write(ready[1], "w", 1) != 1) _exit(1);
            for (;; i++, behind = true) {
                if (behind && (key.setString("Blob", (std::to_string(i) + ":" + filler).c_str()) != REGISTRY_OK ||
                               key.close() != REGISTRY_OK || key.create(SETTINGS_KEY) != REGISTRY_OK))
                    _exit(1);
                if (key.setDword("Counter", i + 1) != REGISTRY_OK || key.close() != REGISTRY_OK ||
                    key.create(SETTINGS_KEY) != REGISTRY_OK)
                    _exit(1);
            }
        }
        // With the parent's copy of the write end closed, a child that dies early makes the read
        // below return 0 instead of blocking.
        close(ready[1]);
        char started = 0;
        bool writing = read(ready[0], &started, 1) == 1;
        close(ready[0]);
        if (writing) usleep(useconds_t(pause(random)));
        kill(child, SIGKILL);
        int status;
        // The writer is reaped before the file is read, so nothing changes it during the checks.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(writing && WIFSIGNALED(status)) << "the writer failed on its own";

        // One reading of the file, so that the test itself stays small to fork.
        SettingsDocument document;
        ASSERT_EQ(loadSettings(document), SettingsLoad::OK) << "round " << round;
        const SettingsKey* key = document.findKey(std::string("HKEY_LOCAL_MACHINE\\") + SETTINGS_KEY);
        ASSERT_TRUE(key && findValue(*key, "Counter") && findValue(*key, "Blob"));
        const std::vector<uint8_t>& stored = findValue(*key, "Counter")->data;
        ASSERT_EQ(stored.size(), 4u);
        // The bytes are stored lowest first: 2, 1, 0, 0 is 2 + 256 = 258.
        uint32_t counter = uint32_t(stored[0] | stored[1] << 8 | stored[2] << 16 | stored[3] << 24);
        const std::vector<uint8_t>& text = findValue(*key, "Blob")->data;
        std::string blob(text.begin(), text.end() - 1);
        std::string tag = blob.substr(0, blob.find(':'));
        // At counter 0 the subtraction wraps around, but the tag is then "0" and the first
        // comparison holds.
        ASSERT_TRUE(tag == std::to_string(counter) || tag == std::to_string(counter - 1))
            << "round " << round << ": " << tag << " " << counter;
        // A matching tag alone would not reveal a text that was cut short.
        ASSERT_EQ(blob.size(), tag.size() + 1 + filler.size());
        ASSERT_GE(counter, last);
        last = counter;
        int left = temporaries(dir.path() / "Zorva");
        // Checked in every round, so leftovers from successive kills cannot add up.
        ASSERT_LE(left, 1) << "round " << round;
        leftBehind += left;
    }
    EXPECT_FALSE(std::filesystem::exists(file("settings.reg.bad")));
    std::printf("%d kills: %d left a temporary file, each removed by the next write; the counter reached %u\n", kills,
                leftBehind, last);
}
