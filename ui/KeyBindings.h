#pragma once
// The key bindings of free flight and the program's keys, as virtual-key codes.

struct KeyBindings {
    int leftKey = 37;
    int rightKey = 39;
    int upKey = 17;
    int downKey = 16;
    int forwardsKey = 38;
    int backwardsKey = 40;
    int resetKey = 13;
    int screenshotKey = 120;
    int showFpsKey = 32;
    int consoleKey = 9;
    int demoToggleKey = 70;
};
