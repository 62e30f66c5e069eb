#pragma once
// The bindable keys: virtual-key code and name, in the order the controls
// dialog lists them.

struct KeyName {
    int code;
    const char* name;
};

const int KEY_NAME_COUNT = 82;
extern const KeyName keyNameTable[KEY_NAME_COUNT];
