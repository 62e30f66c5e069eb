// The framework's console commands on an application object.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Environment.h"
#include "framework/BaseApp.h"
#include "platform/NativeWindow.h"
#include "support/TempDir.h"
#include "framework/MainWindow.h"
#include "ui/UserInterface.h"

namespace {

// The base application plus a way to run one console line and compare its outcome as a single
// string.
class CommandApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest& request) override { request = {8, 8, 8, 8, 24, 0}; }

    // The response, or "(unknown)" when the command is not the framework's.
    std::string run(const char* line)
    {
        String response;
        // A command that is handled but says nothing gives "", so a test expecting "" also proves
        // that the command was recognized.
        if (!processCommand(line, response)) return "(unknown)";
        return response.getText();
    }
};

// Each test gets its own folder, which serves as settings home, as parent of the data home and as
// current directory. A file wrongly written under a bare relative name therefore turns up where a
// test can look for it. The application is constructed before SetUp sets the variables, so the
// tests rely on the data folder being looked up when a command needs it.
class ProcessCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
        setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    void TearDown() override
    {
        app.ExitInstance();
        // TearDown runs before the fixture's members are destroyed, so the process has left the
        // folder by the time dir goes.
        EXPECT_EQ(chdir(previous), 0);
    }

    // Relative names the user types are files of the user's data folder.
    std::string userFile(const char* name) const { return (dir.path() / "data/Zorva" / name).string(); }

    void writeBytes(const char* name, size_t count) const
    {
        // An output stream does not make missing folders, and a test may call this before any
        // command has made the data folder.
        std::filesystem::create_directories(dir.path() / "data/Zorva");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when the next command opens it.
        std::ofstream(userFile(name), std::ios::binary) << std::string(count, '\0');
    }

    static void writeFile(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(name).parent_path());
        std::ofstream(name, std::ios::binary) << bytes;
    }

    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed comparison in the test.
    static std::string readFile(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Members are destroyed in reverse order, so the application goes before the folder its files
    // are in.
    TempDir dir;
    char previous[4096];
    CommandApp app;
};

TEST_F(ProcessCommandTest, PoseCommands)
{
    struct Case {
        const char* set;
        const char* show;
        const char* expected;
    } cases[] = {
        {"setpos 1,2,3", "pos", "(1.000000, 2.000000, 3.000000)"},
        {"setpos 1 2 3", "POS", "(1.000000, 2.000000, 3.000000)"},
        {"SetPos -1.5, 2,3", "pos", "(-1.500000, 2.000000, 3.000000)"},
        {"setpos 5", "pos", "(5.000000, 5.000000, 5.000000)"},
        {"setpos", "pos", "(0.000000, 0.000000, 0.000000)"},
        {"setangles -1,2,-3.5", "angles", "(-1.000000, 2.000000, -3.500000)"},
        {"setangles 0.25,,1", "angles", "(0.250000, 0.000000, 1.000000)"},
    };
    // The pose carries over from case to case, which gives the later ones their meaning: a bare
    // "setpos" follows "setpos 5" and must bring (5, 5, 5) back to zeros. One number fills all
    // three components, while an empty field between commas counts as 0.
    for (const Case& c : cases) {
        EXPECT_EQ(app.run(c.set), "") << c.set;
        EXPECT_EQ(app.run(c.show), c.expected) << c.set;
    }
    EXPECT_EQ(app.run("frobnicate"), "(unknown)");
    EXPECT_EQ(app.run(""), "(unknown)");
}

// One long session in which each step depends on the state left by the one before, so the steps
// cannot be reordered.
TEST_F(ProcessCommandTest, RecordStopAndPlay)
{
    EXPECT_EQ(app.run("demostop"), "No demo active");
    EXPECT_EQ(app.run("demorec"), "No filename specified");
    // Blanks after the command do not count as a name.
    EXPECT_EQ(app.run("demoplay   "), "No filename specified");
    // Folders that are part of the typed name are not made, so the recording fails and must not be
    // left switched on.
    EXPECT_EQ(app.run("demorec missing/dir/x.dem"), "Error recording demo");
    EXPECT_FALSE(app.demo.demoRecording);

    // The rest of the line is the name, with its blank and both dots kept.
    EXPECT_EQ(app.run("demorec my flight.v1.dem"), "Demo recording initialized");
    EXPECT_TRUE(app.demo.demoRecording);
    // Refused commands leave the running recording as it was.
    EXPECT_EQ(app.run("demorec other.dem"), "Demo already being recorded");
    EXPECT_EQ(app.run("demoplay my flight.v1.dem"), "Stop demo recording first");
    EXPECT_TRUE(app.demo.demoRecording);
    app.cameraPosition = {1, 2, 3};
    app.recordDemoFrame();
    app.cameraAngles.yaw = 0.5f;
    app.recordDemoFrame();
    EXPECT_EQ(app.run("DEMOSTOP"), "Demo recording stopped");
    EXPECT_FALSE(app.demo.demoRecording);
    // Two recorded frames of 20 bytes each make 40.
    EXPECT_EQ(readFile(userFile("my flight.v1.dem")).size(), 40u);

    EXPECT_EQ(app.run("demoplay my flight.v1.dem"), "Demo play initialized");
    EXPECT_TRUE(app.demo.demoPlaying);
    EXPECT_EQ(app.demo.demoPosition, 0);
    // The count comes from the file's size: 40 / 20 = 2.
    EXPECT_EQ(app.demo.demoRecordCount, 2);
    // The one demo file is the playback log now.
    EXPECT_EQ(app.run("demorec again.dem"), "Stop demo playback first");
    EXPECT_FALSE(app.demo.demoRecording);
    app.frameTime = 0.5f;
    app.playDemoFrame();
    // Starting again during playback is allowed and starts the log over. That is why two played
    // frames leave one heading and one frame time in the log checked below.
    EXPECT_EQ(app.run("demoplay my flight.v1.dem"), "Demo play initialized");
    app.playDemoFrame();
    EXPECT_EQ(app.run("demostop"), "Demo play stopped");
    EXPECT_FALSE(app.demo.demoPlaying);
    EXPECT_EQ(readFile(userFile("demo.log")), "[Beginning of demo]\r\n0.500000\r\n");
    // Nothing lands in the current directory.
    EXPECT_FALSE(std::filesystem::exists("my flight.v1.dem"));
    // Relative names work for this check because SetUp made the test's folder the current
    // directory.
    EXPECT_FALSE(std::filesystem::exists("demo.log"));

    // An absolute name stays as typed.
    std::string absolute = (dir.path() / "abs.dem").string();
    EXPECT_EQ(app.run(("demorec " + absolute).c_str()), "Demo recording initialized");
    app.recordDemoFrame();
    EXPECT_EQ(app.run("demostop"), "Demo recording stopped");
    EXPECT_EQ(readFile(absolute).size(), 20u);
}

TEST_F(ProcessCommandTest, UserFolderFollowsTheEnvironmentAndIsMadeOnFirstUse)
{
    const std::string base = dir.path().string() + "/";
    struct Case {
        std::string dataHome;  // "": unset
        std::string home;      // "": unset
        std::string folder;    // "": none
    } cases[] = {
        {base + "xdg/deep", base + "home", base + "xdg/deep/Zorva"},
        {"", base + "home", base + "home/.local/share/Zorva"},
        {"relative/xdg", base + "home", base + "home/.local/share/Zorva"},  // ignored, as XDG says
        {"", "", ""},
    };
    // The same application runs all cases, so a folder remembered from an earlier case would make
    // a later one fail.
    for (const Case& c : cases) {
        Environment env;
        if (c.dataHome.empty()) env.unset("XDG_DATA_HOME");
        else env.set("XDG_DATA_HOME", c.dataHome);
        if (c.home.empty()) env.unset("HOME");
        else env.set("HOME", c.home);

        std::string answer = app.run("demorec first.dem");
        if (!c.folder.empty()) {
            EXPECT_EQ(answer, "Demo recording initialized") << c.folder;
            EXPECT_EQ(app.run("demostop"), "Demo recording stopped");
            // None of these folders is made by the test, so recording has to create the whole
            // chain, such as xdg, deep and Zorva.
            EXPECT_TRUE(std::filesystem::exists(c.folder + "/first.dem")) << c.folder;
        } else {
            // With neither variable set there is no user folder, and the command fails instead of
            // falling back to the current directory.
            EXPECT_EQ(answer, "Error recording demo");
        }
        EXPECT_FALSE(std::filesystem::exists("first.dem"));
    }
}

TEST_F(ProcessCommandTest, DemosWithoutAWholeRecordDoNotPlay)
{
    // One byte short of a 20-byte record, which gets the same answer as a file that does not
    // exist.
    writeBytes("short.dem", 19);
    EXPECT_EQ(app.run("demoplay short.dem"), "Error playing demo");
    EXPECT_EQ(app.run("demoplay absent.dem"), "Error playing demo");
    EXPECT_FALSE(app.demo.demoPlaying);
    // 45 bytes are two records and 5 bytes over; the incomplete tail is not counted.
    writeBytes("two.dem", 45);
    EXPECT_EQ(app.run("demoplay two.dem"), "Demo play initialized");
    EXPECT_EQ(app.demo.demoRecordCount, 2);
}

// Names longer than a token's buffer are taken whole: one cut to 255
// characters would name another file.
TEST_F(ProcessCommandTest, LongNamesAreNeverCut)
{
    // 251 letters and ".dem" make 255 characters, the longest file name Linux file systems
    // commonly take. Adding ".new" makes 259, and cutting that to 255 would give exactly the
    // existing file, whose "keep" would then be overwritten.
    const std::string stem(251, 'k');
    writeFile(userFile((stem + ".dem").c_str()), "keep");
    EXPECT_EQ(app.run(("demorec " + stem + ".dem.new").c_str()), "Error recording demo");  // too long for the system
    EXPECT_FALSE(app.demo.demoRecording);
    EXPECT_EQ(readFile(userFile((stem + ".dem").c_str())), "keep");
    EXPECT_EQ(app.run(("demoplay " + stem + ".dem.new").c_str()), "Error playing demo");
    EXPECT_FALSE(app.demo.demoPlaying);

    // A long path of short folder names is a name like any other.
    const std::filesystem::path folder = dir.path() / std::string(120, 'a') / std::string(120, 'b');
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "flight.dem").string();
    // Guards the test itself: the path as a whole must pass 255 characters while each folder name
    // stays at 120.
    ASSERT_GT(path.size(), 255u);
    EXPECT_EQ(app.run(("demorec " + path).c_str()), "Demo recording initialized");
    app.cameraPosition = {1, 2, 3};
    app.recordDemoFrame();
    EXPECT_EQ(app.run("demostop"), "Demo recording stopped");
    EXPECT_EQ(readFile(path).size(), 20u);
    EXPECT_EQ(app.run(("demoplay " + path).c_str()), "Demo play initialized");
    EXPECT_EQ(app.demo.demoRecordCount, 1);
}

TEST_F(ProcessCommandTest, DemosOverTheLimitAreRefusedWithTheReason)
{
    writeBytes("big.dem", 0);
    // Growing the empty file sets its size without writing the data, one record past the limit.
    // The product is computed in uintmax_t, so it does not depend on the width of int.
    std::filesystem::resize_file(userFile("big.dem"), uintmax_t(DEMO_MAX_RECORDS + 1) * 20);
    EXPECT_EQ(app.run("demoplay big.dem"),
              "Error playing demo: " + userFile("big.dem") + " holds more than " + std::to_string(DEMO_MAX_RECORDS) +
                  " records");
    EXPECT_FALSE(app.demo.demoPlaying);
}

// Stands outside the fixture because it needs a display and a main window: the answers come from
// the driver through the window's GL context.
TEST(DriverCommands, AnswerWithTheContextsStrings)
{
    ASSERT_TRUE(initVideoAndEvents()) << "no display";
    TempDir dir;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    CommandApp app;
    app.openMainWindow(RESTART_WINDOWED);
    ASSERT_TRUE(app.getMainWindow()->isGraphicsReady());
    for (const char* word : {"vendor", "Renderer", "VERSION"}) EXPECT_FALSE(app.run(word).empty()) << word;
    std::string extensions = app.run("extensions");
    EXPECT_NE(extensions.find("GL_ARB_multitexture\r\n"), std::string::npos);
    // OpenGL's classic extension string separates names with blanks; here each name ends with a
    // line break, so no blank may be left.
    EXPECT_EQ(extensions.find(' '), std::string::npos);
    app.getMainWindow()->onClose();
}

} // namespace

namespace {

// A full disk: each file's first failed write is told, in the console and on
// standard error, as it happens, and again when the demo stops; the run goes on.
TEST(DemoWriteFailures, AreToldInTheConsoleAndWhenStopped)
{
    // Linux's /dev/full opens normally and fails each write with "No space left on device", which
    // imitates a full disk without filling one.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ASSERT_TRUE(initVideoAndEvents()) << "no display";
    TempDir dir;
    Environment env;
    env.set("XDG_CONFIG_HOME", dir.path().string());
    env.set("XDG_DATA_HOME", (dir.path() / "data").string());
    CommandApp app;
    app.openMainWindow(RESTART_WINDOWED);
    // A reference, so the check further down sees what the frames have added to the log since.
    const String& log = app.getMainWindow()->getUserInterface()->console.log;
    const std::string full = "Error writing /dev/full: No space left on device";

    EXPECT_EQ(app.run("demorec /dev/full"), "Demo recording initialized");
    app.demo.demoRecording = true;
    ::testing::internal::CaptureStderr();
    // Both frames move the camera and fail to write, yet the message is expected once on standard
    // error and once in the console.
    for (const char* position : {"setpos 1,2,3", "setpos 4,5,6"}) {
        EXPECT_EQ(app.run(position), "");
        app.OnIdle(0);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), full + "\n");
    EXPECT_EQ(std::string(log.getText()), full);
    EXPECT_EQ(app.run("demostop"), "Demo recording stopped\r\n" + full);

    // The playback log, here a link to the full device.
    std::filesystem::create_directories(dir.path() / "data/Zorva");
    // 20 zero bytes are one whole record, the least that plays.
    std::ofstream(dir.path() / "data/Zorva/one.dem", std::ios::binary) << std::string(20, '\0');
    std::filesystem::create_symlink("/dev/full", dir.path() / "data/Zorva/demo.log");
    // The message names the link as the log's path, not the device it leads to.
    const std::string logFull = "Error writing " + (dir.path() / "data/Zorva/demo.log").string() + ": No space left on device";
    EXPECT_EQ(app.run("demoplay one.dem"), "Demo play initialized");
    ::testing::internal::CaptureStderr();
    // Three frames on a demo of one record: playback is still active when demostop comes, and the
    // failure is again told once.
    for (int frame = 0; frame < 3; frame++) app.OnIdle(0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), logFull + "\n");
    EXPECT_EQ(app.run("demostop"), "Demo play stopped\r\n" + logFull);
    // Each demo file starts with a clean slate.
    EXPECT_EQ(app.run("demorec fine.dem"), "Demo recording initialized");
    // The answer carries no error line, so the failures of the earlier demos are forgotten.
    EXPECT_EQ(app.run("demostop"), "Demo recording stopped");
    app.getMainWindow()->onClose();
}

}  // namespace
