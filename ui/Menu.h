#pragma once
// A menu bar built in code: popups, items with command ids and check marks,
// separators. The platform layer draws it and reports the chosen id.
#include "core/Array.h"

enum MenuEntryKind { MENU_POPUP, MENU_POPUP_END, MENU_ITEM, MENU_SEPARATOR };

struct MenuEntry {
    MenuEntryKind kind;
    int id;        // command id of an item, 0 otherwise
    bool checked;
    char text[48]; // with '&' mnemonics and an optional "\t" shortcut part
    bool enabled;  // a disabled item is shown greyed and cannot be chosen
};

class Menu {
public:
    void clear() { entries.clear(); }
    // Entries between beginPopup and endPopup belong to that popup; popups nest.
    void beginPopup(const char* text);
    void endPopup();
    void addItem(const char* text, int id, bool checked = false);
    void addSeparator();

    // Sets the check mark of the item with this id; false when there is none.
    bool checkItem(int id, bool checked);
    bool isChecked(int id) const;
    // Enables or greys the item with this id; false when there is none.
    bool enableItem(int id, bool enabled);
    bool isEnabled(int id) const;
    // Index of the item with this id, -1 when there is none.
    int findItem(int id) const;

    int getCount() const { return entries.getCount(); }
    const MenuEntry& getEntry(int index) const { return entries[index]; }
    // Index of the MENU_POPUP_END that closes the popup opened at index.
    int popupEnd(int index) const;

private:
    void add(MenuEntryKind kind, const char* text, int id, bool checked);
    bool setFlag(int id, bool MenuEntry::*flag, bool value);
    bool getFlag(int id, bool MenuEntry::*flag) const;

    Array<MenuEntry> entries;
};

// Display text: the '&' markers dropped ("&&" stays one '&'), cut at the tab.
// shortcut receives the text after the tab, or "".
void menuLabel(const char* text, char* label, int labelSize, char* shortcut, int shortcutSize);
