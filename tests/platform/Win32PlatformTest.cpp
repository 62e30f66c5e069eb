// The Win32 platform's paths and files, error text, timer and display modes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/Display.h"
#include "platform/OpenFile.h"
#include "platform/PathJoin.h"
#include "platform/Paths.h"
#include "platform/PerformanceCounter.h"
#include "platform/PlatformError.h"
#include "platform/Timer.h"
#include "platform/win32/Utf8.h"

TEST(Win32Paths, ExecutableDirectoryHoldsThisProgram)
{
    String directory;
    ASSERT_TRUE(executableDirectory(directory));
    char module[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, module, sizeof module), 0u);
    const std::string path = module, folder = directory.getText();
    // A shorter folder keeps the index path[folder.size()] below inside the path.
    ASSERT_LT(folder.size(), path.size());
    EXPECT_EQ(path.compare(0, folder.size(), folder), 0) << path;
    // The folder comes without a backslash at its end: for C:\a\t.exe it is C:\a, and the next
    // character of the path is the separator.
    EXPECT_EQ(path[folder.size()], '\\') << path;
    String data;
    ASSERT_TRUE(dataDirectory(data));
    // On this platform the data lies beside the program.
    EXPECT_STREQ(data.getText(), directory.getText());
}

TEST(Win32Paths, ScreenshotFolderExists)
{
    String folder;
    bool onDesktop = false;
    ASSERT_TRUE(screenshotDirectory(folder, onDesktop));
    // The folder is UTF-8 text, so it is widened and passed to the wide call; the A form would
    // read it in the code page.
    const DWORD attributes = GetFileAttributesW(widen(folder.getText()).c_str());
    // Must come before the directory test: INVALID_FILE_ATTRIBUTES has every bit set and would
    // pass it.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << folder.getText();
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << folder.getText();
}

TEST(Win32Paths, JoinsWithBackslashes)
{
    // A backslash goes between the two unless the folder is empty or already ends in a slash of
    // either kind. Slashes in the name turn into backslashes, while those of the folder stay, as
    // in D:/games/.
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"C:\\users\\u\\Desktop", "ScreenShot05.png", "C:\\users\\u\\Desktop\\ScreenShot05.png"},
        {"C:\\", "Models/Chess/Pawn.zmdl", "C:\\Models\\Chess\\Pawn.zmdl"},
        {"D:/games/", "x.dem", "D:/games/x.dem"},
        {"", "Textures/font2.dds", "Textures\\font2.dds"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(joinPath(c.folder, c.name).getText(), c.joined) << c.folder << " + " << c.name;
}

// Files in folders whose names lie outside the code page: written and read
// back by their UTF-8 path, and found under their real name.
TEST(Win32Paths, OpensFilesInFoldersOfAnyName)
{
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    const std::string base = narrow(temp);
    for (const char* name : {"Шахматы", "象棋", "Pêon"}) {
        const String folder = joinPath(base.c_str(), name);
        const std::wstring wideFolder = widen(folder.getText());
        ASSERT_FALSE(wideFolder.empty()) << name;
        // The result is not checked, since the folder may be there already; if it could not be
        // made, opening the file below fails.
        CreateDirectoryW(wideFolder.c_str(), nullptr);
        const String file = joinPath(folder.getText(), "Pawn.zmdl");
        FILE* out = openFile(file.getText(), "wb");
        ASSERT_NE(out, nullptr) << file.getText();
        std::fputs("zmdl", out);
        std::fclose(out);
        // Asks for the file by its wide name. Reading it back through openFile alone would also
        // succeed if both calls got the name wrong in the same way.
        EXPECT_NE(GetFileAttributesW(widen(file.getText()).c_str()), INVALID_FILE_ATTRIBUTES) << file.getText();
        FILE* in = openFile(file.getText(), "rb");
        ASSERT_NE(in, nullptr) << file.getText();
        // Zeroed and longer than the four bytes read, so the text ends in a zero for the
        // comparison.
        char text[8] = {};
        EXPECT_EQ(std::fread(text, 1, sizeof text, in), 4u);
        std::fclose(in);
        EXPECT_STREQ(text, "zmdl");
        // The file goes first, because RemoveDirectoryW takes empty folders only.
        DeleteFileW(widen(file.getText()).c_str());
        RemoveDirectoryW(wideFolder.c_str());
    }
    EXPECT_EQ(openFile(nullptr, "rb"), nullptr);
    // A path that is not valid UTF-8 gives null, as a null path does.
    EXPECT_EQ(openFile("\xff\xfe not UTF-8", "rb"), nullptr);
}

TEST(Win32PlatformError, TextOfTheLastErrorOnceThenCleared)
{
    // Clears what earlier calls in this thread may have left, so that there is no error to take.
    SetLastError(0);
    String text;
    EXPECT_FALSE(takePlatformError(text));
    EXPECT_EQ(text.getLength(), 0u);

    // Fails on purpose to leave an error behind. It must last through the assign below until
    // takePlatformError reads it.
    EXPECT_EQ(GetFileAttributesA("C:\\no such folder\\no such file"), INVALID_FILE_ATTRIBUTES);
    ASSERT_NE(GetLastError(), 0u);
    text.assign("GL_INVALID_ENUM");
    ASSERT_TRUE(takePlatformError(text));
    const std::string shown = text.getText();
    // The error's text is added after what the string held: 15 characters and a comma are the 16
    // compared here.
    EXPECT_EQ(shown.compare(0, 16, "GL_INVALID_ENUM,"), 0) << shown;
    EXPECT_GT(shown.size(), 16u);
    EXPECT_EQ(shown.find('\r'), std::string::npos);
    // System messages usually end in a line break, which must not reach the shown text.
    EXPECT_NE(shown.back(), '\n');
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_FALSE(takePlatformError(text));
}

TEST(Win32Timer, TickRateAgainstThePerformanceCounter)
{
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(performanceFrequency(), uint64_t(frequency.QuadPart));
    const uint64_t a = readPerformanceCounter(), b = readPerformanceCounter();
    // Equal is allowed, as both reads may fall into one tick.
    EXPECT_LE(a, b);
    EXPECT_GT(measureCpuFrequency(), 0u);
    identifyCpu();
    EXPECT_EQ(std::strlen(cpuVendor), 12u);
}

TEST(Win32Display, ModesAreEnumeratedAndTheDesktopSizeKnown)
{
    PlatformDisplay display;
    PlatformDisplayMode mode;
    if (!display.getMode(0, mode)) GTEST_SKIP() << "SKIPPED: the system lists no display modes (no display)";
    EXPECT_GT(mode.width, 0);
    EXPECT_GT(mode.height, 0);
    EXPECT_EQ(mode.format, 0u);  // the enumeration index
    int width, height;
    ASSERT_TRUE(desktopSize(width, height));
    EXPECT_GT(width, 0);
    // An index below zero is refused even where modes exist.
    EXPECT_FALSE(display.getMode(-1, mode));
}
