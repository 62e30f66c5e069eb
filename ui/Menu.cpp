// Menu: popups, items, check marks and greyed items.
#include "ui/Menu.h"

#include <cstdio>

// Stores a menu tree as one flat list in which start and end entries bracket each popup's
// contents. The building calls all append through add, so their order is the layout. Flags are
// changed and read by command id through findItem, while popupEnd recovers the nesting by counting
// brackets.
void Menu::add(MenuEntryKind kind, const char* text, int id, bool checked)
{
    MenuEntry entry = {kind, id, checked, {}, true};
    // Text beyond 47 characters is cut, and the terminator always fits.
    std::snprintf(entry.text, sizeof entry.text, "%s", text);
    entries.add(entry);
}

void Menu::beginPopup(const char* text) { add(MENU_POPUP, text, 0, false); }
void Menu::endPopup() { add(MENU_POPUP_END, "", 0, false); }
void Menu::addItem(const char* text, int id, bool checked) { add(MENU_ITEM, text, id, checked); }
void Menu::addSeparator() { add(MENU_SEPARATOR, "", 0, false); }

int Menu::findItem(int id) const
{
    for (int i = 0; i < entries.getCount(); i++)
        if (entries[i].kind == MENU_ITEM && entries[i].id == id) return i;
    return -1;
}

// Sets one flag of the item with this id; false when there is none.
bool Menu::setFlag(int id, bool MenuEntry::*flag, bool value)
{
    int index = findItem(id);
    if (index < 0) return false;
    entries[index].*flag = value;
    return true;
}

bool Menu::getFlag(int id, bool MenuEntry::*flag) const
{
    int index = findItem(id);
    // An unknown id reads as false, the same as a cleared flag.
    return index >= 0 && entries[index].*flag;
}

bool Menu::checkItem(int id, bool checked) { return setFlag(id, &MenuEntry::checked, checked); }
bool Menu::isChecked(int id) const { return getFlag(id, &MenuEntry::checked); }
bool Menu::enableItem(int id, bool enabled) { return setFlag(id, &MenuEntry::enabled, enabled); }
bool Menu::isEnabled(int id) const { return getFlag(id, &MenuEntry::enabled); }

int Menu::popupEnd(int index) const
{
    int depth = 0;
    for (int i = index; i < entries.getCount(); i++) {
        if (entries[i].kind == MENU_POPUP) depth++;
        // For popup, item, popup, end, end, depth goes 1, 1, 2, 1, 0, so index 4 is returned.
        if (entries[i].kind == MENU_POPUP_END && --depth == 0) return i;
    }
    return entries.getCount();
}

void menuLabel(const char* text, char* label, int labelSize, char* shortcut, int shortcutSize)
{
    int n = 0;
    for (; *text && *text != '\t'; text++) {
        if (*text == '&') {
            // A single '&' is skipped; for "&&" the second one is copied.
            if (text[1] != '&') continue;
            text++;
        }
        // A full label drops characters but the scan goes on, so the shortcut is still found.
        if (n < labelSize - 1) label[n++] = *text;
    }
    label[n] = 0;
    std::snprintf(shortcut, size_t(shortcutSize), "%s", *text == '\t' ? text + 1 : "");
}
