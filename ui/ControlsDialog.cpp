// ControlsDialog: the selected bindings and speed, OnInitDialog and OnOK.
#include "ui/ControlsDialog.h"

#include "ui/KeyNameTable.h"

namespace {

// Carries key bindings and mouse speed between the caller's variables and a working copy in the
// dialog. open has OnInitDialog load that copy before the dialog shows; until OnOK writes it back,
// edits live only in selection and mouseSpeedPosition, so close discards them. These enumerators
// index labels and selection and pick the case in binding, so a new list needs an entry in each.
enum {
    LEFT_COMBO,      // 1004
    RIGHT_COMBO,     // 1005
    FORWARDS_COMBO,  // 1006
    BACKWARDS_COMBO, // 1007
    UP_COMBO,        // 1008
    DOWN_COMBO,      // 1009
    RESET_COMBO,     // 1010
    SCREENSHOT_COMBO,// 1011
    SHOW_FPS_COMBO,  // 1012
    CONSOLE_COMBO,   // 1013
    DEMO_COMBO,      // 1014
};

const char* const labels[ControlsDialog::COMBO_COUNT] = {
    "Left", "Right", "Forwards", "Backwards", "Up", "Down",
    "Reset", "Screenshot", "Framerate counter", "Console", "Toggle demo/free flight",
};

// The order in which OK copies the lists back.
const int okOrder[ControlsDialog::COMBO_COUNT] = {
    LEFT_COMBO, RIGHT_COMBO, UP_COMBO, DOWN_COMBO, FORWARDS_COMBO, BACKWARDS_COMBO,
    RESET_COMBO, SCREENSHOT_COMBO, SHOW_FPS_COMBO, CONSOLE_COMBO, DEMO_COMBO,
};

} // namespace

const char* ControlsDialog::comboLabel(int comboIndex) { return labels[comboIndex]; }

// A const method can hand out writable pointers here because bindings is a reference, and
// constness does not reach through it.
int* ControlsDialog::binding(int comboIndex) const
{
    switch (comboIndex) {
    case LEFT_COMBO: return &bindings.leftKey;
    case RIGHT_COMBO: return &bindings.rightKey;
    case FORWARDS_COMBO: return &bindings.forwardsKey;
    case BACKWARDS_COMBO: return &bindings.backwardsKey;
    case UP_COMBO: return &bindings.upKey;
    case DOWN_COMBO: return &bindings.downKey;
    case RESET_COMBO: return &bindings.resetKey;
    case SCREENSHOT_COMBO: return &bindings.screenshotKey;
    case SHOW_FPS_COMBO: return &bindings.showFpsKey;
    case CONSOLE_COMBO: return &bindings.consoleKey;
    default: return &bindings.demoToggleKey;
    }
}

int ControlsDialog::clampSpeed(int speed)
{
    if (speed < MIN_MOUSE_SPEED) return MIN_MOUSE_SPEED;
    if (speed > MAX_MOUSE_SPEED) return MAX_MOUSE_SPEED;
    return speed;
}

bool ControlsDialog::OnInitDialog()
{
    for (int i = 0; i < COMBO_COUNT; i++) selection[i] = -1;
    // A code found twice in the table ends on its later entry; a code found nowhere keeps the -1
    // set above.
    for (int entry = 0; entry < KEY_NAME_COUNT; entry++)
        for (int i = 0; i < COMBO_COUNT; i++)
            if (*binding(i) == keyNameTable[entry].code) selection[i] = entry;
    mouseSpeedPosition = clampSpeed(mouseSpeed);
    return true;
}

void ControlsDialog::OnOK()
{
    // A list without a selection keeps its binding.
    for (int i : okOrder)
        if (selection[i] >= 0 && selection[i] < KEY_NAME_COUNT) *binding(i) = keyNameTable[selection[i]].code;
    // mouseSpeedPosition is a public field, so it is clamped again: 14 is stored as 10.
    mouseSpeed = clampSpeed(mouseSpeedPosition);
    visible = false;
}

void ControlsDialog::open()
{
    OnInitDialog();
    visible = true;
}
