/*
 * Checks how camera flights are recorded to demo files, loaded and played back, using an
 * application object that opens no window. The fixture moves into a temporary folder, so demos and
 * logs go by short relative names and are compared as raw bytes built here from the record layout
 * of five floats, 20 bytes. Recording and playback share one file handle in the demo state: it is
 * the recording in one case and the frame log in the other, so the two must not overlap.
 */
#include "framework/BaseApp.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

class TestApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest&) override {}
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next load.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Five little-endian floats.
std::string recordBytes(float x, float y, float z, float pitch, float yaw)
{
    std::string out;
    for (float f : {x, y, z, pitch, yaw}) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        // Low byte first on any host: 1.0f has the bits 0x3f800000 and becomes 00 00 80 3f.
        for (int b = 0; b < 4; b++) out += char(bits >> (8 * b));
    }
    return out;
}

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With a null buffer getcwd allocates one of the size needed, which has to be freed here.
        char* cwd = getcwd(nullptr, 0);
        oldDirectory = cwd;
        std::free(cwd);
        ASSERT_EQ(chdir(dir.path().string().c_str()), 0);
    }
    void TearDown() override
    {
        // Some tests leave the playback log open, and a failed assertion can leave a recording
        // open.
        if (app.demo.demoFile) std::fclose(app.demo.demoFile);
        app.demo.demoFile = nullptr;
        // Leaves the temporary folder before dir is destroyed, which happens after TearDown.
        ASSERT_EQ(chdir(oldDirectory.c_str()), 0);
    }

    void pose(float x, float y, float z, float pitch, float yaw)
    {
        app.cameraPosition = {x, y, z};
        app.cameraAngles.pitch = pitch;
        app.cameraAngles.yaw = yaw;
    }

    TempDir dir;
    std::string oldDirectory;
    TestApp app;
};

} // namespace

// The child exits with 2 if recording can't start, 1 if anything was written and 0 if the file is
// empty. An all-zero pose equals the starting last pose, so it counts as unchanged.
TEST_F(DemoTest, FreshRunDoesNotWriteTheAllZeroPose)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A new process, so the last pose written is still all zeros.
    EXPECT_EXIT(
        {
            TestApp fresh;
            if (!fresh.beginDemoRecording("zero.dem")) std::_Exit(2);
            for (int i = 0; i < 3; i++) fresh.recordDemoFrame();
            fresh.cameraAngles.roll = 1;  // roll is not recorded
            fresh.recordDemoFrame();
            fresh.endDemoRecording();
            std::_Exit(readFile("zero.dem").empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DemoTest, RecordsOnlyChangedPoses)
{
    ASSERT_TRUE(app.beginDemoRecording("flight.dem"));
    // Set by hand, so that the check after endDemoRecording shows the flag being cleared.
    app.demo.demoRecording = true;
    pose(123.5f, 40, -7, 0.25f, 1.5f);
    for (int i = 0; i < 5; i++) app.recordDemoFrame();  // a still eye: one record
    std::string expected = recordBytes(123.5f, 40, -7, 0.25f, 1.5f);
    // Each round records one moved pose, then turns roll alone, which must add nothing to the
    // file.
    for (int i = 1; i <= 10; i++) {
        pose(123.5f + i, 40, -7, 0.25f, 1.5f + 0.01f * i);
        app.recordDemoFrame();
        expected += recordBytes(123.5f + i, 40, -7, 0.25f, 1.5f + 0.01f * i);
        app.cameraAngles.roll += 0.1f;
        app.recordDemoFrame();
    }
    pose(133.5f, 40, -7, 0.3f, 1.6f);  // pitch alone changes
    app.recordDemoFrame();
    expected += recordBytes(133.5f, 40, -7, 0.3f, 1.6f);
    app.endDemoRecording();
    EXPECT_FALSE(app.demo.demoRecording);
    EXPECT_EQ(app.demo.demoFile, nullptr);
    EXPECT_EQ(readFile("flight.dem"), expected);
    // One still pose, ten moves and one change of pitch make 12 records of 20 bytes.
    EXPECT_EQ(expected.size(), 12u * 20);

    // The last pose outlives the recording: the same still eye writes nothing.
    ASSERT_TRUE(app.beginDemoRecording("again.dem"));
    app.recordDemoFrame();
    app.endDemoRecording();
    EXPECT_EQ(readFile("again.dem"), "");

    // The folder does not exist, so the open fails and must leave no file handle behind.
    EXPECT_FALSE(app.beginDemoRecording((dir.path() / "missing" / "x.dem").string().c_str()));
    EXPECT_EQ(app.demo.demoFile, nullptr);
}

TEST_F(DemoTest, RecordingIsRefusedWhileADemoPlays)
{
    writeFile("one.dem", recordBytes(1, 2, 3, 4, 5));
    ASSERT_TRUE(app.loadDemo("one.dem"));
    app.demo.demoPlaying = true;
    app.demo.demoFile = std::fopen("demo.log", "wb");
    FILE* log = app.demo.demoFile;
    // Starting a recording here would overwrite the handle of the open log, so the refusal has to
    // leave it as it was.
    EXPECT_FALSE(app.beginDemoRecording("rec.dem"));
    EXPECT_EQ(app.demo.demoFile, log);
}

TEST_F(DemoTest, LoadCountsWholeRecords)
{
    // Two records of 20 bytes and 5 bytes over: 45 / 20 gives 2 and the rest is ignored.
    writeFile("d45.dem", recordBytes(1, 2, 3, 0.5f, -0.5f) + recordBytes(-4, 5, 6e3f, -1, 2) + "trail");
    ASSERT_TRUE(app.loadDemo("d45.dem"));
    ASSERT_EQ(app.demo.demoRecordCount, 2);
    EXPECT_EQ(app.demo.demoRecords[0].position.z, 3);
    EXPECT_EQ(app.demo.demoRecords[0].yaw, -0.5f);
    EXPECT_EQ(app.demo.demoRecords[1].position.x, -4);
    EXPECT_EQ(app.demo.demoRecords[1].position.z, 6e3f);
    EXPECT_EQ(app.demo.demoRecords[1].pitch, -1);

    // No whole record, or no file: nothing plays and the old records are gone.
    for (const char* name : {"empty.dem", "d19.dem", "absent.dem"}) {
        // Loads a good demo first, so that the failed load has two records to drop.
        ASSERT_TRUE(app.loadDemo("d45.dem"));
        if (std::string(name) != "absent.dem") writeFile(name, name == std::string("d19.dem") ? std::string(19, 'x') : "");
        EXPECT_FALSE(app.loadDemo(name)) << name;
        EXPECT_EQ(app.demo.demoRecordCount, 0) << name;
        EXPECT_EQ(app.demo.demoRecords.get(), nullptr) << name;
    }
}

// The size a file gives is read through a 64-bit offset: a demo past 4 GiB
// is not taken for the few records a 32-bit size would leave.
TEST_F(DemoTest, LoadIsBoundedByTheLimit)
{
    const uintmax_t limitBytes = uintmax_t(DEMO_MAX_RECORDS) * 20;
    const std::string refused = "big.dem holds more than " + std::to_string(DEMO_MAX_RECORDS) + " records";
    // A size of limitBytes + 19 still has DEMO_MAX_RECORDS whole records, and one byte more
    // completes a record too many. Cut to 32 bits, 2^32 + 40 would look like 40 bytes, or two
    // records.
    struct Case {
        uintmax_t size;
        int records;  // 0: refused
    } cases[] = {
        {limitBytes + 19, DEMO_MAX_RECORDS},
        {limitBytes + 20, 0},
        {(uintmax_t(1) << 32) + 40, 0},
        {uintmax_t(0x7fffffff) * 20, 0},
    };
    for (const Case& c : cases) {
        writeFile("big.dem", "");
        // Sets the length without writing data, which sparse files make cheap even for sizes of
        // many gigabytes.
        std::filesystem::resize_file("big.dem", c.size);
        EXPECT_EQ(app.loadDemo("big.dem"), c.records != 0) << c.size;
        EXPECT_EQ(app.demo.demoRecordCount, c.records) << c.size;
        EXPECT_EQ(std::string(app.demo.loadFailure().getText()), c.records ? "" : refused) << c.size;
    }
}

TEST_F(DemoTest, PlaybackLoopsAndLogsEveryFrame)
{
    writeFile("three.dem", recordBytes(1, 1, 1, 0.1f, 0.2f) + recordBytes(2, 2, 2, 0.3f, 0.4f) +
                               recordBytes(3, 3, 3, 0.5f, 0.6f));
    ASSERT_TRUE(app.loadDemo("three.dem"));
    app.demo.demoPlaying = true;
    app.demo.demoPosition = 0;
    app.demo.demoFile = std::fopen("demo.log", "wb");
    ASSERT_NE(app.demo.demoFile, nullptr);
    app.cameraAngles.roll = 0.7f;

    const float times[] = {0.5f, 0.25f, 0.125f, 1.0f, 0.015625f, 2.5f, 0.75f};
    std::string expected;
    // Seven frames over three records play 0, 1, 2, 0, 1, 2, 0, so the heading is logged before
    // frames 0, 3 and 6.
    for (int frame = 0; frame < 7; frame++) {
        app.frameTime = times[frame];
        app.updateControls();
        int played = frame % 3;
        EXPECT_EQ(app.cameraPosition.x, float(played + 1));
        EXPECT_EQ(app.cameraAngles.pitch, app.demo.demoRecords[played].pitch);
        EXPECT_EQ(app.cameraAngles.yaw, app.demo.demoRecords[played].yaw);
        EXPECT_EQ(app.cameraAngles.roll, 0.7f);
        // The position already names the next record, so it is 0 again after record 2.
        EXPECT_EQ(app.demo.demoPosition, (frame + 1) % 3);
        if (played == 0) expected += "[Beginning of demo]\r\n";
        char line[32];
        std::snprintf(line, sizeof line, "%f\r\n", times[frame]);
        expected += line;
        // Each frame's line is in the file as soon as it is played.
        EXPECT_EQ(readFile("demo.log"), expected) << frame;
    }
    std::fclose(app.demo.demoFile);
    app.demo.demoFile = nullptr;
    EXPECT_EQ(readFile("demo.log"), expected);
    EXPECT_EQ(expected.substr(0, 31), "[Beginning of demo]\r\n0.500000\r\n");
}

TEST_F(DemoTest, RecordedFlightPlaysBack)
{
    ASSERT_TRUE(app.beginDemoRecording("round.dem"));
    for (int i = 0; i < 4; i++) {
        // Each pose differs from the one before, so all four are written.
        pose(-50.0f * i, 7, 0.125f * i, -0.5f + i, 3.0f * i);
        app.recordDemoFrame();
    }
    app.endDemoRecording();
    ASSERT_TRUE(app.loadDemo("round.dem"));
    ASSERT_EQ(app.demo.demoRecordCount, 4);
    app.demo.demoPosition = 0;
    for (int i = 0; i < 4; i++) {
        app.playDemoFrame();  // without a log, the eye still moves
        EXPECT_EQ(app.cameraPosition.x, -50.0f * i);
        EXPECT_EQ(app.cameraPosition.z, 0.125f * i);
        EXPECT_EQ(app.cameraAngles.yaw, 3.0f * i);
    }
}
