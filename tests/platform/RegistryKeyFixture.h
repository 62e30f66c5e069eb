#pragma once
// Settings tests against a real file: XDG_CONFIG_HOME points at a temporary
// folder for each test.
#include "platform/RegistryKey.h"
#include "EnumString.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class RegistryKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old) saved = old, hadOld = true;
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (hadOld) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
    }

    std::string file(const char* name = "settings.reg") const { return dir.file(std::string("Zorva/") + name); }

    std::string readFile(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void writeFile(const std::string& text) const
    {
        std::filesystem::create_directories(dir.path() / "Zorva");
        std::ofstream(file(), std::ios::binary) << text;
    }

    TempDir dir;
    std::string saved;
    bool hadOld = false;
};


// Opens or creates the key, sets one value and closes it: the result of the
// first step that failed.
inline int writeOne(RegistryKey& key, const char* name, const char* value)
{
    int result = key.create(SETTINGS_KEY);
    if (result == REGISTRY_OK) result = key.setString(name, value);
    if (result == REGISTRY_OK) result = key.close();
    return result;
}

// The temporary files beside the settings file.
inline int temporaries(const std::filesystem::path& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().rfind(".settings.reg.", 0) == 0;
    return count;
}
