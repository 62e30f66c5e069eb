#pragma once
// A display that enumerates a fixed list of modes and records the switches
// asked of it, which succeed unless told otherwise.
#include <utility>
#include <vector>

#include "ui/DisplayModeList.h"

class ListedDisplay : public DisplaySystem {
public:
    explicit ListedDisplay(std::vector<PlatformDisplayMode> modes) : modes(std::move(modes)) {}

    bool getMode(int index, PlatformDisplayMode& mode) override
    {
        if (index < 0 || index >= int(modes.size())) return false;
        mode = modes[size_t(index)];
        return true;
    }
    bool changeMode(const PlatformDisplayMode* mode) override
    {
        switches.push_back(mode ? *mode : PlatformDisplayMode{0, 0, 0, 0, 0});
        return accept;
    }

    std::vector<PlatformDisplayMode> modes;
    std::vector<PlatformDisplayMode> switches;
    bool accept = true;
};
