/*
 * Changes environment variables and puts the old ones back on destruction. set and unset both
 * record the current state before they change it.
 */
#pragma once
// Environment variables set for a test's lifetime and restored afterwards.
#include <cstdlib>
#include <string>
#include <vector>

class Environment {
public:
    Environment() = default;
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment()
    {
        // Newest first, so that a variable changed twice ends at its first value: going from 1 to
        // 2 to 3 saves 1 and 2, then restores 2 and 1.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->present)
                setVariable(it->name.c_str(), it->value.c_str());
            else
                unsetVariable(it->name.c_str());
        }
    }

    void set(const char* name, const std::string& value)
    {
        remember(name);
        setVariable(name, value.c_str());
    }
    void unset(const char* name)
    {
        remember(name);
        unsetVariable(name);
    }

private:
#ifdef _WIN32
    // An empty value removes the variable on Windows.
    static void setVariable(const char* name, const char* value) { _putenv_s(name, value); }
    static void unsetVariable(const char* name) { _putenv_s(name, ""); }
#else
    static void setVariable(const char* name, const char* value) { setenv(name, value, 1); }
    static void unsetVariable(const char* name) { unsetenv(name); }
#endif

    void remember(const char* name)
    {
        // Copied into strings at once, as a later change may invalidate getenv's pointer.
        const char* old = std::getenv(name);
        saved.push_back({name, old ? old : "", old != nullptr});
    }

    struct Saved {
        std::string name;
        std::string value;
        // Tells an unset variable from an empty one.
        bool present;
    };
    std::vector<Saved> saved;
};
