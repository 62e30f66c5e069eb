// Win32Menu: the menu bar built from the menu model.
#include <cstring>

#include "ui/win32/Win32Panes.h"

namespace {

// Mirrors the menu model into a native menu bar and keeps a copy of the entries last built. Each
// update compares the model with that copy: a changed kind, id, text or count rebuilds the whole
// bar, while a changed check mark alone is patched in place. Checked state is therefore left out
// of this comparison.
bool sameEntries(const std::vector<MenuEntry>& shown, const Menu& menu)
{
    if (int(shown.size()) != menu.getCount()) return false;
    for (int i = 0; i < menu.getCount(); i++) {
        const MenuEntry& a = shown[size_t(i)];
        const MenuEntry& b = menu.getEntry(i);
        if (a.kind != b.kind || a.id != b.id || std::strcmp(a.text, b.text) != 0) return false;
    }
    return true;
}

}  // namespace

Win32Menu::~Win32Menu()
{
    if (!bar) return;
    if (IsWindow(window)) SetMenu(window, nullptr);
    DestroyMenu(bar);
}

HMENU Win32Menu::buildPopup(const Menu& menu, int begin, int end)
{
    // Only the outermost call starts at 0, since nested ones start at i + 1, so 0 selects the bar
    // itself.
    HMENU popup = begin == 0 ? CreateMenu() : CreatePopupMenu();
    for (int i = begin; i < end; i++) {
        const MenuEntry& entry = menu.getEntry(i);
        switch (entry.kind) {
        case MENU_POPUP: {
            const int close = menu.popupEnd(i);
            AppendMenuA(popup, MF_POPUP | MF_STRING, UINT_PTR(buildPopup(menu, i + 1, close)), entry.text);
            // With a popup at 0 and close at 3, the recursion adds entries 1 and 2, and the loop's
            // increment resumes at 4.
            i = close;
            break;
        }
        case MENU_ITEM:
            AppendMenuA(popup, MF_STRING | (entry.checked ? MF_CHECKED : MF_UNCHECKED), UINT_PTR(entry.id), entry.text);
            break;
        case MENU_SEPARATOR:
            AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
            break;
        case MENU_POPUP_END:
            break;
        }
    }
    return popup;
}

void Win32Menu::build(const Menu& menu)
{
    HMENU old = bar;
    bar = buildPopup(menu, 0, menu.getCount());
    SetMenu(window, bar);
    // SetMenu does not destroy the menu it replaces, so the old one is freed here, once the window
    // no longer uses it.
    if (old) DestroyMenu(old);
    shown.assign(&menu.getEntry(0), &menu.getEntry(0) + menu.getCount());
    // The bar takes room from the client area: the drawing follows its new size.
    RECT client;
    GetClientRect(window, &client);
    PostMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void Win32Menu::update(const Menu& menu)
{
    // An empty model leaves the current bar alone, and build can rely on entry 0 existing.
    if (menu.getCount() == 0) return;
    if (!bar || !sameEntries(shown, menu)) {
        build(menu);
        return;
    }
    for (int i = 0; i < menu.getCount(); i++) {
        const MenuEntry& entry = menu.getEntry(i);
        if (entry.kind != MENU_ITEM || entry.checked == shown[size_t(i)].checked) continue;
        // MF_BYCOMMAND searches the submenus too, so the id is enough to find a nested item.
        CheckMenuItem(bar, UINT(entry.id), MF_BYCOMMAND | (entry.checked ? MF_CHECKED : MF_UNCHECKED));
        shown[size_t(i)].checked = entry.checked;
    }
}

int Win32Menu::command(const MSG& message) const
{
    // A menu's WM_COMMAND has notification code 0 and no control.
    if (message.message != WM_COMMAND || message.hwnd != window || HIWORD(message.wParam) != 0 || message.lParam != 0)
        return 0;
    return LOWORD(message.wParam);
}
