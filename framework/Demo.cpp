#include "framework/Demo.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "core/String.h"
#include "platform/OpenFile.h"

namespace {

const int RECORD_SIZE = 20;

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

Demo::~Demo()
{
    delete[] demoRecords;
}

bool Demo::beginRecording(const char* path)
{
    // The one demo file is the playback log while a demo plays.
    if (demoPlaying) return false;
    if (demoRecording) endRecording();
    demoFile = openFile(path, "wb");
    return demoFile != nullptr;
}

void Demo::recordPose(const DemoRecord& pose)
{
    if (!(pose.position != lastPose.position) && pose.pitch == lastPose.pitch && pose.yaw == lastPose.yaw) return;
    lastPose = pose;
    if (!demoFile) return;
    uint8_t bytes[RECORD_SIZE];
    encodeRecord(lastPose, bytes);
    std::fwrite(bytes, RECORD_SIZE, 1, demoFile);
}

void Demo::endRecording()
{
    if (demoFile) std::fclose(demoFile);
    demoFile = nullptr;
    demoRecording = false;
}

void Demo::freeRecords()
{
    delete[] demoRecords;
    demoRecords = nullptr;
    demoRecordCount = 0;
}

bool Demo::load(const char* path)
{
    freeRecords();

    FILE* file = openFile(path, "rb");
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

bool Demo::playFrame(float frameTime, DemoRecord& pose)
{
    if (demoRecordCount <= 0) return false;
    if (demoPosition < 0 || demoPosition >= demoRecordCount) demoPosition = 0;
    if (demoFile) {
        String line;
        if (demoPosition == 0) line.append("[Beginning of demo]\r\n");
        line.appendFormat("%f\r\n", frameTime);
        std::fwrite(line.getText(), 1, line.getLength(), demoFile);
        // The log can be followed while the demo plays.
        std::fflush(demoFile);
    }
    pose = demoRecords[demoPosition];
    if (++demoPosition == demoRecordCount) demoPosition = 0;
    return true;
}

void Demo::stopPlayback()
{
    if (demoPlaying && demoFile) {
        std::fclose(demoFile);
        demoFile = nullptr;
    }
    demoPlaying = false;
}

void Demo::finish()
{
    if (demoRecording) endRecording();
    freeRecords();
    stopPlayback();
}
