// Finding the desktop directory and the executable's directory.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/PathJoin.h"
#include "platform/Paths.h"
#include "app/Environment.h"
#include "support/TempDir.h"

namespace {

// ASSERT_NE returns from this helper alone, so if the file cannot be created the failure is
// recorded but the calling test runs on.
void writeFile(const std::string& path, const char* text)
{
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(text, file);
    std::fclose(file);
}

}  // namespace

// The home directory is passed in as an argument, so neither a file nor HOME is involved:
// "$HOME/Schreibtisch" with "/home/u" gives "/home/u/Schreibtisch". Leading spaces and a missing
// final newline are accepted; a relative path, an unterminated quote or an absent entry gives
// false.
TEST(Paths, ParsesTheDesktopEntry)
{
    struct Case {
        const char* text;
        bool found;
        const char* directory;
    } cases[] = {
        {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", true,
         "/home/u/Schreibtisch"},
        {"  XDG_DESKTOP_DIR=\"/data/desk\"", true, "/data/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME\"\n", true, "/home/u"},
        {"XDG_DESKTOP_DIR=\"relative\"\n", false, ""},
        {"XDG_DESKTOP_DIR=\"$HOME/unterminated\n", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        String directory;
        EXPECT_EQ(parseDesktopDir(c.text, "/home/u", directory), c.found) << c.text;
        // The "" in the rows that fail is a filler: the output string is not checked when nothing
        // was found.
        if (c.found) {
            EXPECT_STREQ(directory.getText(), c.directory) << c.text;
        }
    }
}

// The stages build on each other: an empty home, then a Desktop folder in it, then a
// user-dirs.dirs entry that takes precedence over that folder.
TEST(Paths, ScreenshotDirectoryIsTheDesktopElseHome)
{
    TempDir home;
    TempDir config;
    Environment env;
    env.set("HOME", home.path().string());
    env.set("XDG_CONFIG_HOME", config.path().string());

    String directory;
    // Starts as the opposite of the expected result, so the check below fails if the call leaves
    // the flag unset.
    bool onDesktop = true;
    ASSERT_TRUE(screenshotDirectory(directory, onDesktop));
    EXPECT_EQ(std::string(directory.getText()), home.path().string());
    EXPECT_FALSE(onDesktop);

    std::filesystem::create_directory(home.path() / "Desktop");
    ASSERT_TRUE(screenshotDirectory(directory, onDesktop));
    EXPECT_EQ(std::string(directory.getText()), (home.path() / "Desktop").string());
    EXPECT_TRUE(onDesktop);

    writeFile(config.file("user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME\"\n");
    // The stage before left this true; without the reset the check could pass on the old value.
    onDesktop = false;
    ASSERT_TRUE(screenshotDirectory(directory, onDesktop));
    EXPECT_EQ(std::string(directory.getText()), home.path().string());
    EXPECT_TRUE(onDesktop);  // the home folder named as the desktop

    writeFile(config.file("user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/Pictures\"\n");
    ASSERT_TRUE(screenshotDirectory(directory, onDesktop));
    EXPECT_EQ(std::string(directory.getText()), (home.path() / "Pictures").string());
    EXPECT_TRUE(onDesktop);

    // The configuration still names a desktop, but without HOME the call reports failure.
    env.unset("HOME");
    EXPECT_FALSE(screenshotDirectory(directory, onDesktop));
}

// A slash is added unless the folder is empty or already ends in one, so "" leaves the name
// relative and "/" does not become "//x". An empty name still gets the slash: "/d" gives "/d/".
TEST(Paths, JoinsWithOneSlash)
{
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/home/u", "ScreenShot00.png", "/home/u/ScreenShot00.png"},
        {"/home/u/", "Models/Chess/Pawn.zmdl", "/home/u/Models/Chess/Pawn.zmdl"},
        {"/", "x", "/x"},
        {"", "Textures/font2.dds", "Textures/font2.dds"},
        {"/d", "", "/d/"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(joinPath(c.folder, c.name).getText(), c.joined) << c.folder << " + " << c.name;
}

TEST(Paths, ExecutableDirectoryHoldsThisTest)
{
    String directory;
    ASSERT_TRUE(executableDirectory(directory));
    // Looks for the test binary by its file name, so renaming that build target breaks this test.
    EXPECT_TRUE(std::filesystem::exists(std::string(directory.getText()) + "/framework_test"));
}

TEST(Paths, DataBesideTheProgramOrInstalled)
{
    TempDir root;
    std::filesystem::create_directories(root.path() / "bin");
    std::string bin = (root.path() / "bin").string();
    String directory;
    chooseDataDirectory(bin.c_str(), directory);
    EXPECT_EQ(std::string(directory.getText()), bin);  // nothing anywhere: stay

    std::filesystem::create_directories(root.path() / "share/zorva-chess/Textures");
    chooseDataDirectory(bin.c_str(), directory);
    // canonical resolves links and ".." on both sides, so the choice may be spelled differently;
    // it throws if the chosen folder does not exist.
    EXPECT_EQ(std::filesystem::canonical(directory.getText()), std::filesystem::canonical(root.path() / "share/zorva-chess"));

    // The installed folder from the stage before is still there, so this checks precedence and not
    // just presence.
    std::filesystem::create_directories(root.path() / "bin/Textures");
    chooseDataDirectory(bin.c_str(), directory);
    EXPECT_EQ(std::string(directory.getText()), bin);  // a build's data wins
}
