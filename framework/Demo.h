#pragma once
// Demo recording and playback: eye poses as headerless 20-byte records of
// five little-endian floats (position x, y, z, pitch, yaw).
#include <cstdio>

#include "core/Math.h"

// One recorded eye pose.
struct DemoRecord {
    vec3 position;
    float pitch;
    float yaw;
};
static_assert(sizeof(DemoRecord) == 20, "demo records are five packed floats");

class Demo {
public:
    Demo() = default;
    ~Demo();
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    // Opens the recording; refused while a demo plays, whose log is the one demo file.
    bool beginRecording(const char* path);
    // Appends the pose unless it is the last one written.
    void recordPose(const DemoRecord& pose);
    void endRecording();
    // Reads the records of a file; false when it holds no whole record.
    bool load(const char* path);
    // One step of playback, logging frameTime: the pose to take; false with no records.
    bool playFrame(float frameTime, DemoRecord& pose);
    // Ends playback and closes its log.
    void stopPlayback();
    // Ends everything at the run's end: recording, playback, the records.
    void finish();

    bool demoRecording = false;
    bool demoPlaying = false;
    // The recording, or the playback log.
    FILE* demoFile = nullptr;
    DemoRecord* demoRecords = nullptr;
    int demoRecordCount = 0;
    int demoPosition = 0;

private:
    void freeRecords();

    // The last pose written, kept for the whole run.
    DemoRecord lastPose = {{0, 0, 0}, 0, 0};
};
