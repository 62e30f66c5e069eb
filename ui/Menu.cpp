#include "ui/Menu.h"

#include <cstdio>

void Menu::add(MenuEntryKind kind, const char* text, int id, bool checked)
{
    MenuEntry entry = {kind, id, checked, {}, true};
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

bool Menu::checkItem(int id, bool checked)
{
    int index = findItem(id);
    if (index < 0) return false;
    entries[index].checked = checked;
    return true;
}

bool Menu::isChecked(int id) const
{
    int index = findItem(id);
    return index >= 0 && entries[index].checked;
}

bool Menu::enableItem(int id, bool enabled)
{
    int index = findItem(id);
    if (index < 0) return false;
    entries[index].enabled = enabled;
    return true;
}

bool Menu::isEnabled(int id) const
{
    int index = findItem(id);
    return index >= 0 && entries[index].enabled;
}

int Menu::popupEnd(int index) const
{
    int depth = 0;
    for (int i = index; i < entries.getCount(); i++) {
        if (entries[i].kind == MENU_POPUP) depth++;
        if (entries[i].kind == MENU_POPUP_END && --depth == 0) return i;
    }
    return entries.getCount();
}

void menuLabel(const char* text, char* label, int labelSize, char* shortcut, int shortcutSize)
{
    int n = 0;
    for (; *text && *text != '\t'; text++) {
        if (*text == '&') {
            if (text[1] != '&') continue;
            text++;
        }
        if (n < labelSize - 1) label[n++] = *text;
    }
    label[n] = 0;
    std::snprintf(shortcut, size_t(shortcutSize), "%s", *text == '\t' ? text + 1 : "");
}
