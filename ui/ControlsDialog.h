#pragma once
// The "Controls" dialog: key bindings and mouse speed. This is its state and
// logic; the platform layer draws it.

#include "ui/KeyBindings.h"

class ControlsDialog {
public:
    // The key lists, in the order of their ids 1004 to 1014.
    static const int COMBO_COUNT = 11;
    static const int FIRST_COMBO_ID = 1004;
    static const int MIN_MOUSE_SPEED = 1;
    static const int MAX_MOUSE_SPEED = 10;

    // Edits these bindings and this mouse speed, which must outlive the dialog.
    ControlsDialog(KeyBindings& bindings, int& mouseSpeed) : bindings(bindings), mouseSpeed(mouseSpeed) {}

    // Selects each binding's entry (none for a code outside the key table)
    // and places the slider at the window's mouse speed, clamped to its range.
    bool OnInitDialog();
    // Copies the selections back into the bindings and sets the mouse speed.
    void OnOK();

    // The nearest speed the slider offers.
    static int clampSpeed(int speed);

    // Shows the dialog; OK ends it with OnOK, Cancel and closing without.
    void open();
    void close() { visible = false; }
    bool isOpen() const { return visible; }

    // The label shown above list i.
    static const char* comboLabel(int comboIndex);

    // Key-table index shown by each list, -1 for none.
    int selection[COMBO_COUNT] = {};
    // Slider position.
    int mouseSpeedPosition = MIN_MOUSE_SPEED;

private:
    int* binding(int comboIndex) const;

    KeyBindings& bindings;
    int& mouseSpeed;
    bool visible = false;
};
