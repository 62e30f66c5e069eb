#pragma once
// Demo recording and playback: eye poses as headerless 20-byte records of
// five little-endian floats (position x, y, z, pitch, yaw).
#include <cstdio>
#include <memory>

#include "core/Math.h"
#include "core/String.h"

// One recorded eye pose.
struct DemoRecord {
    vec3 position;
    float pitch;
    float yaw;
};
static_assert(sizeof(DemoRecord) == 20, "demo records are five packed floats");

// The most records a demo may hold: an hour at 1,000 frames a second.
constexpr int DEMO_MAX_RECORDS = 3600 * 1000;

class Demo {
public:
    Demo() = default;
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    // Opens the recording; refused while a demo plays, whose log is the one demo file.
    bool beginRecording(const char* path);
    // Appends the pose unless it is the last one written.
    void recordPose(const DemoRecord& pose);
    void endRecording();
    // Reads the records of a file; false when it holds no whole record, more
    // than DEMO_MAX_RECORDS or cannot be read (loadFailure says why for the
    // last two).
    bool load(const char* path);
    // Opens the playback log (created or emptied); without it playback logs nothing.
    void openLog(const char* path);
    // One step of playback, logging frameTime: the pose to take; false with no records.
    bool playFrame(float frameTime, DemoRecord& pose);
    // Ends playback and closes its log.
    void stopPlayback();
    // Ends everything at the run's end: recording, playback, the records.
    void finish();

    // Why the open demo file, or the one closed last, was not all written:
    // its first failed write or its failed close; empty while none failed.
    // Nothing more is written to a file once a write failed, so a recording
    // keeps the whole records before it.
    const String& writeFailure() const { return failure; }
    // The write failure once, the first time it is asked for.
    bool takeNewWriteFailure(String& why);
    // Why the last load failed, when it was not a missing file or a file
    // without a whole record; empty otherwise.
    const String& loadFailure() const { return loadProblem; }

    bool demoRecording = false;
    bool demoPlaying = false;
    // The recording, or the playback log.
    FILE* demoFile = nullptr;
    std::unique_ptr<DemoRecord[]> demoRecords;
    int demoRecordCount = 0;
    int demoPosition = 0;

private:
    void freeRecords();
    // demoFile becomes path opened for binary writing, failures cleared.
    bool openOutput(const char* path);
    // Writes to demoFile and flushes, unless a write failed before; notes the first failure.
    void write(const void* bytes, size_t size);
    // Closes demoFile, noting a failed close.
    void closeFile();
    void noteFailure();

    // The last pose written, kept for the whole run.
    DemoRecord lastPose = {{0, 0, 0}, 0, 0};
    String filePath;
    String failure;
    bool failureTold = false;
    String loadProblem;
};
