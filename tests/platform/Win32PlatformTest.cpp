// The Win32 platform's paths, error text, timer and display modes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/Display.h"
#include "platform/Paths.h"
#include "platform/PerformanceCounter.h"
#include "platform/PlatformError.h"
#include "platform/Timer.h"

TEST(Win32Paths, ExecutableDirectoryHoldsThisProgram)
{
    String directory;
    ASSERT_TRUE(executableDirectory(directory));
    char module[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, module, sizeof module), 0u);
    const std::string path = module, folder = directory.getText();
    // Checked first, because the character just after the folder is read below. For
    // C:\\app\\test.exe the folder must be C:\\app, without a closing backslash.
    ASSERT_LT(folder.size(), path.size());
    EXPECT_EQ(path.compare(0, folder.size(), folder), 0) << path;
    EXPECT_EQ(path[folder.size()], '\\') << path;
    String data;
    ASSERT_TRUE(dataDirectory(data));
    EXPECT_STREQ(data.getText(), directory.getText());
}

TEST(Win32Paths, DesktopFolderExists)
{
    String desktop;
    ASSERT_TRUE(desktopDirectory(desktop));
    const DWORD attributes = GetFileAttributesA(desktop.getText());
    // This has to stop the test: the invalid value has all its bits set, so the directory bit
    // below would seem present.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << desktop.getText();
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << desktop.getText();
}

TEST(Win32PlatformError, TextOfTheLastErrorOnceThenCleared)
{
    // Drops whatever error earlier calls left on this thread, so there is nothing to take.
    SetLastError(0);
    String text;
    EXPECT_FALSE(takePlatformError(text));
    EXPECT_EQ(text.getLength(), 0u);

    EXPECT_EQ(GetFileAttributesA("C:\\no such folder\\no such file"), INVALID_FILE_ATTRIBUTES);
    ASSERT_NE(GetLastError(), 0u);
    // Text already in the string must stay in front of the system's message: 15 characters and a
    // comma make the 16 compared below.
    text.assign("GL_INVALID_ENUM");
    ASSERT_TRUE(takePlatformError(text));
    const std::string shown = text.getText();
    EXPECT_EQ(shown.compare(0, 16, "GL_INVALID_ENUM,"), 0) << shown;
    EXPECT_GT(shown.size(), 16u);
    // System messages usually end in \r\n, which must not reach the text shown.
    EXPECT_EQ(shown.find('\r'), std::string::npos);
    EXPECT_NE(shown.back(), '\n');
    EXPECT_EQ(GetLastError(), 0u);
    // Taking the error cleared it, so a second call finds none.
    EXPECT_FALSE(takePlatformError(text));
}

TEST(Win32Timer, TickRateAgainstThePerformanceCounter)
{
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(performanceFrequency(), uint64_t(frequency.QuadPart));
    const uint64_t a = readPerformanceCounter(), b = readPerformanceCounter();
    // Equal values are allowed, as both reads can fall within one tick.
    EXPECT_LE(a, b);
    EXPECT_GT(measureCpuFrequency(), 0u);
    identifyCpu();
    // identifyCpu must run first to fill this in. The processor reports its vendor as three
    // registers of four characters.
    EXPECT_EQ(std::strlen(cpuVendor), 12u);
}

TEST(Win32Display, ModesAreEnumeratedAndTheDesktopSizeKnown)
{
    PlatformDisplay display;
    PlatformDisplayMode mode;
    // A machine without a display lists no modes, which skips the test instead of failing it.
    if (!display.getMode(0, mode)) GTEST_SKIP() << "SKIPPED: the system lists no display modes (no display)";
    EXPECT_GT(mode.width, 0);
    EXPECT_GT(mode.height, 0);
    EXPECT_EQ(mode.format, 0u);  // the enumeration index
    int width, height;
    ASSERT_TRUE(desktopSize(width, height));
    EXPECT_GT(width, 0);
    // An index below zero must be refused, not passed on as a huge unsigned one.
    EXPECT_FALSE(display.getMode(-1, mode));
}
