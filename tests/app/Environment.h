/*
 * Each change first records the variable's current value, or its absence, in a list that the
 * destructor walks to undo them all.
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
        // Newest first, so a variable changed twice ends with its oldest value.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->present)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

    void set(const char* name, const std::string& value)
    {
        remember(name);
        setenv(name, value.c_str(), 1);
    }
    void unset(const char* name)
    {
        remember(name);
        unsetenv(name);
    }

private:
    void remember(const char* name)
    {
        const char* old = std::getenv(name);
        // The text is copied because setenv may invalidate getenv's pointer; the flag tells unset
        // from empty.
        saved.push_back({name, old ? old : "", old != nullptr});
    }

    struct Saved {
        std::string name;
        std::string value;
        bool present;
    };
    std::vector<Saved> saved;
};
