// Demo: recording, loading and playing eye paths, and their write failures.
#include "framework/Demo.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "platform/OpenFile.h"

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
        // Shifting fixes the byte order whatever the processor's own: 1.0f has the bits 0x3F800000
        // and is written as 00 00 80 3F.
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

// Reads a demo's records in chunks, at most DEMO_MAX_RECORDS of them;
// problem says why when it fails.
struct RecordReader {
    const char* path;
    String& problem;
    std::unique_ptr<DemoRecord[]> records = nullptr;
    long capacity = 0;
    long loaded = 0;

    void tooLarge() { problem.appendFormat("%s holds more than %d records", path, DEMO_MAX_RECORDS); }

    // Room for needed records, or a problem.
    bool reserve(long needed)
    {
        if (needed <= capacity) return true;
        long grown = capacity * 2 > needed ? capacity * 2 : needed;
        if (grown > DEMO_MAX_RECORDS) grown = DEMO_MAX_RECORDS;
        std::unique_ptr<DemoRecord[]> larger(new (std::nothrow) DemoRecord[grown]);
        if (!larger) {
            problem.appendFormat("no memory for the records of %s", path);
            return false;
        }
        if (loaded) std::memcpy(larger.get(), records.get(), size_t(loaded) * sizeof(DemoRecord));
        records = std::move(larger);
        capacity = grown;
        return true;
    }

    // expected: the records the file's size gives.
    void readAll(FILE* file, long expected)
    {
        std::vector<uint8_t> bytes(size_t(READ_CHUNK) * RECORD_SIZE);
        if (expected > 0 && !reserve(expected)) return;
        for (;;) {
            const long got = long(std::fread(bytes.data(), RECORD_SIZE, READ_CHUNK, file));
            if (loaded + got > DEMO_MAX_RECORDS) return tooLarge();
            if (!reserve(loaded + got)) return;
            for (long r = 0; r < got; r++) records[loaded++] = decodeRecord(&bytes[size_t(r) * RECORD_SIZE]);
            if (got < READ_CHUNK) break;
        }
        if (std::ferror(file)) problem.appendFormat("cannot read %s: %s", path, std::strerror(errno));
    }
};

} // namespace

bool Demo::openOutput(const char* path)
{
    filePath.assign(path);
    failure.assign("");
    failureTold = false;
    demoFile = openFile(path, "wb");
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
    return openOutput(path);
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
    demoRecords.reset();
    demoRecordCount = 0;
}

bool Demo::load(const char* path)
{
    freeRecords();
    loadProblem.assign("");

    FILE* file = openFile(path, "rb");
    if (!file) return false;
    // The size serves to refuse a large file at once and to size the
    // records; they are read to the end of the file whatever it said (a
    // 32-bit size wraps past 4 GiB).
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::rewind(file);
    RecordReader reader = {path, loadProblem};
    if (size / RECORD_SIZE > DEMO_MAX_RECORDS)
        reader.tooLarge();
    else
        reader.readAll(file, size / RECORD_SIZE);
    std::fclose(file);
    // Nothing to play without one whole record.
    if (reader.loaded == 0 || loadProblem.getLength() != 0) return false;
    demoRecords = std::move(reader.records);
    demoRecordCount = int(reader.loaded);
    return true;
}

void Demo::openLog(const char* path)
{
    openOutput(path);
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
    // endRecording clears demoFile, so stopPlayback cannot close the same file twice.
    if (demoRecording) endRecording();
    freeRecords();
    stopPlayback();
}
