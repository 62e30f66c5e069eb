// The menu bar drawn with ImGui.
#include <imgui.h>

#include <cstdio>

#include "ui/imgui/ImGuiPanes.h"
#include "ui/Menu.h"

namespace {

// Walks a flat list in which a popup's entries lie between it and its end marker. A popup at 0
// that ends at 3 draws 1 and 2 by recursion, and the loop goes on at 4.
void drawEntries(const Menu& menu, int begin, int end, int& chosen)
{
    for (int i = begin; i < end; i++) {
        const MenuEntry& entry = menu.getEntry(i);
        char label[64], shortcut[32], text[80];
        menuLabel(entry.text, label, sizeof label, shortcut, sizeof shortcut);
        switch (entry.kind) {
        case MENU_POPUP: {
            int close = menu.popupEnd(i);
            if (ImGui::BeginMenu(label)) {
                drawEntries(menu, i + 1, close, chosen);
                ImGui::EndMenu();
            }
            // Done for a closed menu too, or its entries would appear at this level.
            i = close;
            break;
        }
        case MENU_ITEM:
            // ImGui hides what follows ## but counts it in the widget's identity, so items with
            // equal labels stay distinct.
            std::snprintf(text, sizeof text, "%s##%d", label, entry.id);
            if (ImGui::MenuItem(text, shortcut[0] ? shortcut : nullptr, entry.checked, entry.enabled))
                chosen = entry.id;
            break;
        case MENU_SEPARATOR:
            ImGui::Separator();
            break;
        case MENU_POPUP_END:
            break;
        }
    }
}

} // namespace

// When the bar is not drawn, height keeps the caller's value.
int drawMenuBar(const Menu& menu, float& height)
{
    int chosen = 0;
    if (!ImGui::BeginMainMenuBar()) return 0;
    height = ImGui::GetWindowHeight();
    drawEntries(menu, 0, menu.getCount(), chosen);
    ImGui::EndMainMenuBar();
    return chosen;
}
