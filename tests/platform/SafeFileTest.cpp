// The safe file writer against real files in a temporary folder.
#include "platform/SafeFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#ifndef _WIN32
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Returns names without the folder, sorted because directory_iterator promises no order, so a
// result can be compared with a literal list.
std::vector<std::string> listing(const TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the file is flushed and closed by the time the function returns.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// True when stdio took the whole text. Nothing is flushed here, so an error on disk may show only
// later, and the file must be open.
bool write(SafeFile& file, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
}

}  // namespace

// Text goes to a temporary beside the target, and commit puts it in the target's place. Until then
// readers see "old"; destroying the object without a commit removes the temporary.
TEST(SafeFile, ReplacesWholeOnlyWhenCommitted)
{
    TempDir dir;
    const std::string path = dir.file("ScreenShot00.png");
    put(path, "old");
    {
        SafeFile file(path.c_str());
        ASSERT_NE(file.get(), nullptr) << file.reason();
        ASSERT_TRUE(write(file, "half"));
        EXPECT_EQ(contents(path), "old");
        EXPECT_EQ(listing(dir).size(), 2u);  // the file and its temporary
    }  // dropped without a commit
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(listing(dir), std::vector<std::string>{"ScreenShot00.png"});

    SafeFile file(path.c_str());
    ASSERT_TRUE(write(file, "new"));
    // A SafeFile that never opened anything has nothing to commit and reports false.
    EXPECT_FALSE(SafeFile().commit());
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(listing(dir), std::vector<std::string>{"ScreenShot00.png"});
    EXPECT_FALSE(file.commit());  // nothing open any more
}

// Opening a file clears leftovers of earlier writers by matching their names, but must spare
// similar names and the temporary of a writer still at work.
TEST(SafeFile, RemovesStaleTemporariesButNotALiveWritersOwn)
{
    TempDir dir;
    const std::string path = dir.file("ScreenShot00.png");
    // Left by writers that were killed: the file's name behind a dot, a dot and six letters or digits.
    for (const char* stale : {".ScreenShot00.png.Ab3dE9", ".ScreenShot00.png.x1y2z3"}) put(dir.file(stale), "partial");
    // Not of the pattern, or another file's.
    const std::vector<std::string> others = {".ScreenShot00.png.Ab3dE", ".ScreenShot00.png.Ab3dE9x",
                                             ".ScreenShot00.png.Ab-dE9", ".ScreenShot01.png.Ab3dE9",
                                             "ScreenShot00.png.Ab3dE9"};
    // Each is a near miss: five characters after the last dot, seven, a dash among them, another
    // file's name, and no leading dot.
    for (const std::string& other : others) put(dir.file(other), "keep");

    SafeFile live(path.c_str());
    ASSERT_NE(live.get(), nullptr) << live.reason();
    ASSERT_TRUE(write(live, "first"));
    std::vector<std::string> before = listing(dir);
    // The five others plus the temporary of live; both stale files went at the open, and the
    // target does not exist yet.
    EXPECT_EQ(before.size(), others.size() + 1) << "the stale temporaries stay";

    // A second writer of the same file keeps the live one's temporary.
    SafeFile second(path.c_str());
    ASSERT_NE(second.get(), nullptr) << second.reason();
    ASSERT_TRUE(write(second, "second"));
    // Now 5 + 2: the second writer has its own temporary, and the first one's is still there.
    EXPECT_EQ(listing(dir).size(), others.size() + 2);
    EXPECT_TRUE(live.commit());
    EXPECT_EQ(contents(path), "first");
    // Each writer commits its own text whole, so the later commit decides what the file holds.
    EXPECT_TRUE(second.commit());
    EXPECT_EQ(contents(path), "second");
    std::vector<std::string> expected = others;
    expected.push_back("ScreenShot00.png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listing(dir), expected);
}

TEST(SafeFile, FailureSaysWhyAndLeavesTheOldFile)
{
    TempDir dir;
    SafeFile file;
    // The missing folder is not created; open fails, get gives null and reason says why. The same
    // object can be opened again afterwards.
    EXPECT_FALSE(file.open(dir.file("no such folder/a.png").c_str()));
    EXPECT_EQ(file.get(), nullptr);
    EXPECT_FALSE(file.reason().empty());
    std::filesystem::create_directory(dir.path() / "folder.png");
    // A folder under the target's name is refused at open, before anything is written, and stays a
    // folder.
    EXPECT_FALSE(file.open(dir.file("folder.png").c_str()));
    EXPECT_FALSE(file.reason().empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder.png"));
}

#ifndef _WIN32
// The new file is created by root, so the old file's owner, group and mode have to be copied to it
// for these checks to hold.
TEST(SafeFile, KeepsOwnerAndModeOfAnotherUsersFile)
{
    if (geteuid() != 0) GTEST_SKIP() << "SKIPPED: only root can give a file to another user";
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "SKIPPED: no user nobody";
    TempDir dir;
    const std::string path = dir.file("settings.reg");
    put(path, "old");
    ASSERT_EQ(chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    SafeFile file(path.c_str());
    ASSERT_TRUE(write(file, "new"));
    ASSERT_TRUE(file.commit()) << file.reason();
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, nobody->pw_uid);
    EXPECT_EQ(info.st_gid, nobody->pw_gid);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(contents(path), "new");
}

TEST(SafeFile, TemporaryHeldByAnotherProcessStays)
{
    TempDir dir;
    const std::string path = dir.file("a.png"), held = dir.file(".a.png.LiVe12"), stale = dir.file(".a.png.DeAd34");
    put(held, "live");
    put(stale, "dead");
    // flock needs no write access, so a read-only descriptor will do.
    const int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A lock marks a temporary as in use. It belongs to this separate open of the file, so it
    // conflicts with SafeFile's attempt as another process's lock would.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    SafeFile file(path.c_str());
    ASSERT_TRUE(write(file, "x"));
    ASSERT_TRUE(file.commit());
    // Closing releases the lock, so it waits until the commit is done; earlier, the held file
    // could be taken for a stale one.
    close(fd);
    EXPECT_EQ(listing(dir), (std::vector<std::string>{".a.png.LiVe12", "a.png"}));
}
#endif
