// Demo recording and playback: eye poses as headerless 20-byte records of
// five little-endian floats (position x, y, z, pitch, yaw).
#include "framework/BaseApp.h"

#include <cstring>
#include <new>

namespace {

const int RECORD_SIZE = 20;

// The last pose written, kept for the whole run.
DemoRecord lastPose = {{0, 0, 0}, 0, 0};

void encodeRecord(const DemoRecord& record, uint8_t* bytes)
{
    const float fields[5] = {record.position.x, record.position.y, record.position.z, record.pitch, record.yaw};
    for (int f = 0; f < 5; f++) {
        uint32_t bits;
        std::memcpy(&bits, &fields[f], 4);
        for (int b = 0; b < 4; b++) bytes[4 * f + b] = uint8_t(bits >> (8 * b));
    }
}

DemoRecord decodeRecord(const uint8_t* bytes)
{
    float fields[5];
    for (int f = 0; f < 5; f++) {
        uint32_t bits = 0;
        for (int b = 0; b < 4; b++) bits |= uint32_t(bytes[4 * f + b]) << (8 * b);
        std::memcpy(&fields[f], &bits, 4);
    }
    return {{fields[0], fields[1], fields[2]}, fields[3], fields[4]};
}

} // namespace

bool BaseApp::beginDemoRecording(const char* path)
{
    // The one demo file is the playback log while a demo plays.
    if (demoPlaying) return false;
    if (demoRecording) endDemoRecording();
    demoFile = std::fopen(path, "wb");
    return demoFile != nullptr;
}

void BaseApp::recordDemoFrame()
{
    if (!(cameraPosition != lastPose.position) && cameraAngles.pitch == lastPose.pitch &&
        cameraAngles.yaw == lastPose.yaw)
        return;
    lastPose = {cameraPosition, cameraAngles.pitch, cameraAngles.yaw};
    if (!demoFile) return;
    uint8_t bytes[RECORD_SIZE];
    encodeRecord(lastPose, bytes);
    std::fwrite(bytes, RECORD_SIZE, 1, demoFile);
}

void BaseApp::endDemoRecording()
{
    if (demoFile) std::fclose(demoFile);
    demoFile = nullptr;
    demoRecording = false;
}

bool BaseApp::loadDemo(const char* path)
{
    delete[] demoRecords;
    demoRecords = nullptr;
    demoRecordCount = 0;

    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::rewind(file);
    long count = size / RECORD_SIZE;
    // Nothing to play without one whole record.
    if (count <= 0 || count > 0x7fffffff) {
        std::fclose(file);
        return false;
    }
    DemoRecord* records = new (std::nothrow) DemoRecord[count];
    int loaded = 0;
    uint8_t bytes[RECORD_SIZE];
    while (records && loaded < count && std::fread(bytes, RECORD_SIZE, 1, file) == 1)
        records[loaded++] = decodeRecord(bytes);
    std::fclose(file);
    // The file may have shrunk since its size was taken.
    if (loaded == 0) {
        delete[] records;
        return false;
    }
    demoRecords = records;
    demoRecordCount = loaded;
    return true;
}

void BaseApp::playDemoFrame()
{
    if (demoRecordCount <= 0) return;
    if (demoPosition < 0 || demoPosition >= demoRecordCount) demoPosition = 0;
    if (demoFile) {
        String line;
        if (demoPosition == 0) line.append("[Beginning of demo]\r\n");
        line.appendFormat("%f\r\n", frameTime);
        std::fwrite(line.getText(), 1, line.getLength(), demoFile);
    }
    const DemoRecord& record = demoRecords[demoPosition];
    cameraPosition = record.position;
    cameraAngles.pitch = record.pitch;
    cameraAngles.yaw = record.yaw;
    if (++demoPosition == demoRecordCount) demoPosition = 0;
}
