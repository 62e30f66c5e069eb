#pragma once
// A file written whole or not at all: every file the program writes goes
// through one. A regular file, or a new one, is written under a temporary
// name in its folder (".<name>.XXXXXX"), flushed to the disk and renamed
// over the path only once complete, keeping the old file's owner and mode;
// symbolic links are followed and the file they lead to is replaced (or
// made, for a link to nothing). A device or a pipe is written in place. A
// failure leaves the old file as it was and removes the temporary. Each
// writer holds its temporary until the rename, and every new write removes
// the temporaries of its file that no live writer holds.
#include <cstdio>
#include <string>

class SafeFile {
public:
    SafeFile() = default;
    explicit SafeFile(const char* path) { open(path); }
    ~SafeFile() { commit(false); }
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Starts writing path; false when it cannot, and reason() says why.
    bool open(const char* path);
    // The stream to write; null when not open.
    FILE* get() const { return file; }
    // What the write replaces: the path, its links followed.
    const std::string& target() const { return path; }
    // Everything written so far reaches the disk; the write goes on.
    bool flush();
    // Ends the write: when written, the data replaces the file; otherwise,
    // or when that fails, the old file stays as it was.
    bool commit(bool written = true);
    // Why the latest step failed, in the system's words.
    const std::string& reason() const { return why; }

private:
    bool fail();

    FILE* file = nullptr;
    std::string path, temporary;  // no temporary: written in place
    std::string why;
};
