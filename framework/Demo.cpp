#include "framework/Demo.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

const int RECORD_SIZE = 20;
// Records read at a time.
const int READ_CHUNK = 4096;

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

bool Demo::openFile(const char* path)
{
    filePath.assign(path);
    failure.assign("");
    failureTold = false;
    demoFile = std::fopen(path, "wb");
    return demoFile != nullptr;
}

void Demo::noteFailure()
{
    if (failure.getLength() != 0) return;
    failure.assign("Error writing ");
    failure.append(filePath);
    failure.append(": ");
    failure.append(std::strerror(errno));
}

void Demo::write(const void* bytes, size_t size)
{
    if (!demoFile || failure.getLength() != 0) return;
    // Flushed at once: a full disk is told in the frame it fills, and the
    // file is followed as it grows.
    if (std::fwrite(bytes, 1, size, demoFile) != size || std::fflush(demoFile) != 0) noteFailure();
}

void Demo::closeFile()
{
    if (!demoFile) return;
    if (std::fclose(demoFile) != 0) noteFailure();
    demoFile = nullptr;
}

bool Demo::takeNewWriteFailure(String& why)
{
    if (failure.getLength() == 0 || failureTold) return false;
    failureTold = true;
    why.assign(failure);
    return true;
}

bool Demo::beginRecording(const char* path)
{
    // The one demo file is the playback log while a demo plays.
    if (demoPlaying) return false;
    if (demoRecording) endRecording();
    return openFile(path);
}

void Demo::recordPose(const DemoRecord& pose)
{
    if (!(pose.position != lastPose.position) && pose.pitch == lastPose.pitch && pose.yaw == lastPose.yaw) return;
    lastPose = pose;
    uint8_t bytes[RECORD_SIZE];
    encodeRecord(lastPose, bytes);
    write(bytes, RECORD_SIZE);
}

void Demo::endRecording()
{
    closeFile();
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
    loadProblem.assign("");

    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::rewind(file);
    const long count = size / RECORD_SIZE;
    if (count > DEMO_MAX_RECORDS) {
        loadProblem.appendFormat("%s holds more than %d records", path, DEMO_MAX_RECORDS);
        std::fclose(file);
        return false;
    }
    // Nothing to play without one whole record.
    DemoRecord* records = count > 0 ? new (std::nothrow) DemoRecord[count] : nullptr;
    if (count > 0 && !records) loadProblem.appendFormat("no memory for the %d records of %s", int(count), path);
    long loaded = 0;
    uint8_t* bytes = records ? new (std::nothrow) uint8_t[READ_CHUNK * RECORD_SIZE] : nullptr;
    if (records && !bytes) loadProblem.assign("no memory to read a demo");
    // Whole chunks, so that the largest demo reads in a few tens of milliseconds.
    while (bytes && loaded < count) {
        const size_t wanted = size_t(count - loaded < READ_CHUNK ? count - loaded : READ_CHUNK);
        const size_t got = std::fread(bytes, RECORD_SIZE, wanted, file);
        for (size_t r = 0; r < got; r++) records[loaded++] = decodeRecord(bytes + r * RECORD_SIZE);
        if (got < wanted) break;
    }
    if (std::ferror(file)) loadProblem.appendFormat("cannot read %s: %s", path, std::strerror(errno));
    delete[] bytes;
    std::fclose(file);
    // The file may have shrunk since its size was taken.
    if (loaded == 0 || loadProblem.getLength() != 0) {
        delete[] records;
        return false;
    }
    demoRecords = records;
    demoRecordCount = int(loaded);
    return true;
}

void Demo::openLog(const char* path)
{
    openFile(path);
}

bool Demo::playFrame(float frameTime, DemoRecord& pose)
{
    if (demoRecordCount <= 0) return false;
    if (demoPosition < 0 || demoPosition >= demoRecordCount) demoPosition = 0;
    String line;
    if (demoPosition == 0) line.append("[Beginning of demo]\r\n");
    line.appendFormat("%f\r\n", frameTime);
    write(line.getText(), line.getLength());
    pose = demoRecords[demoPosition];
    if (++demoPosition == demoRecordCount) demoPosition = 0;
    return true;
}

void Demo::stopPlayback()
{
    if (demoPlaying) closeFile();
    demoPlaying = false;
}

void Demo::finish()
{
    if (demoRecording) endRecording();
    freeRecords();
    stopPlayback();
}
