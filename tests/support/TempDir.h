/*
 * Gives a test a new directory under the system's temporary folder and deletes the whole tree in
 * the destructor.
 */
#pragma once
// A temporary directory removed with everything in it when the object dies.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

class TempDir {
public:
    TempDir()
    {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::random_device seed;
        std::mt19937_64 random(seed());
        for (int attempt = 0; attempt < 100 && dir.empty(); attempt++) {
            const std::filesystem::path candidate = base / ("zorva-test-" + std::to_string(random()));
            std::error_code error;
            // create_directory returns false for a name already taken, so the object only ever
            // owns a directory it made itself.
            if (std::filesystem::create_directory(candidate, error)) dir = candidate;
        }
        if (dir.empty()) std::abort();
    }
    ~TempDir()
    {
        // The error_code overload does not throw on a failed removal, which in a destructor would
        // end the program.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // A copy would delete the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return dir; }
    std::string file(const std::string& name) const { return (dir / name).string(); }

private:
    std::filesystem::path dir;
};
