// The controls dialog and the About box as ImGui windows, laid out after
// their dialog-unit geometry.
#include <imgui.h>

#include <cstdio>

#include "ui/imgui/ImGuiLayer.h"
#include "ui/imgui/ImGuiPanes.h"
#include "ui/ControlsDialog.h"
#include "ui/KeyNameTable.h"
#include "ui/UserInterface.h"

namespace {

// Pixels per dialog unit.
const float UNIT_X = 2.0f;
const float UNIT_Y = 2.0f;

// A captioned frame; position and size are in dialog units, as in the tables below.
struct DialogBox {
    const char* text;
    float x, y, width, height;
};

// Where a list's label and its box go, and how tall the opened list may grow, in dialog units.
struct ComboPlace {
    float labelX, labelY, x, y, listHeight;
};

const DialogBox groups[] = {
    {"Basic controls", 7, 7, 142, 103},
    {"Extended controls", 153, 41, 69, 68},
    {"Miscellaneous", 7, 113, 215, 64},
    {"Mouse speed", 7, 181, 215, 42},
};

// Label and list positions of the lists 1004 to 1014.
const ComboPlace combos[ControlsDialog::COMBO_COUNT] = {
    {13, 49, 13, 60, 131},   // Left
    {92, 49, 91, 60, 131},   // Right
    {52, 23, 52, 33, 128},   // Forwards
    {52, 79, 52, 89, 161},   // Backwards
    {160, 49, 160, 60, 131}, // Up
    {160, 79, 160, 89, 131}, // Down
    {13, 122, 13, 132, 131}, // Reset
    {74, 146, 74, 156, 131}, // Screenshot
    {135, 146, 135, 156, 131}, // Framerate counter
    {13, 146, 13, 157, 131}, // Console
    {75, 121, 74, 132, 131}, // Toggle demo/free flight
};

// In dialog units, so each closed list is 104 pixels wide.
const float COMBO_WIDTH = 52;

// Pixel offset of dialog unit (0, 0) within the window. drawControlsDialog sets it below the title
// bar before anything calls at().
ImVec2 origin;

// Gives window-relative pixels: with a 20-pixel title bar, at(172, 7) is (344, 34).
ImVec2 at(float x, float y) { return ImVec2(origin.x + x * UNIT_X, origin.y + y * UNIT_Y); }

void drawGroupBox(const DialogBox& group)
{
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImVec2 windowPos = ImGui::GetWindowPos();
    // The frame starts 4 units, or 8 pixels, below the group's top, leaving room for the upper
    // half of the caption.
    ImVec2 topLeft = at(group.x, group.y + 4);
    ImVec2 bottomRight = at(group.x + group.width, group.y + group.height);
    // The draw list works in screen coordinates while at() is relative to the window, so the
    // window's position is added.
    topLeft = ImVec2(windowPos.x + topLeft.x, windowPos.y + topLeft.y);
    bottomRight = ImVec2(windowPos.x + bottomRight.x, windowPos.y + bottomRight.y);
    draw->AddRect(topLeft, bottomRight, ImGui::GetColorU32(ImGuiCol_Border));
    ImVec2 textSize = ImGui::CalcTextSize(group.text);
    ImVec2 textPos(topLeft.x + 6, topLeft.y - textSize.y / 2);
    // Blanks the border behind the caption. It must be drawn after the frame and before the text.
    draw->AddRectFilled(ImVec2(textPos.x - 2, textPos.y), ImVec2(textPos.x + textSize.x + 2, textPos.y + textSize.y),
                        ImGui::GetColorU32(ImGuiCol_WindowBg));
    draw->AddText(textPos, ImGui::GetColorU32(ImGuiCol_Text), group.text);
}

void drawKeyList(ControlsDialog& dialog, int index)
{
    const ComboPlace& place = combos[index];
    ImGui::SetCursorPos(at(place.labelX, place.labelY));
    ImGui::TextUnformatted(ControlsDialog::comboLabel(index));
    ImGui::SetCursorPos(at(place.x, place.y));
    ImGui::SetNextItemWidth(COMBO_WIDTH * UNIT_X);
    // Applies to the popup that BeginCombo opens: a list height of 131 units limits it to 262
    // pixels, and longer lists scroll.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(1e6f, place.listHeight * UNIT_Y));
    // A reference into the dialog: picking an entry changes the dialog's selection here, not the
    // key bindings directly.
    int& selected = dialog.selection[index];
    char id[16];
    // The ## prefix gives the widget a unique id without showing a label.
    std::snprintf(id, sizeof id, "##%d", ControlsDialog::FIRST_COMBO_ID + index);
    // A negative selection shows an empty box. EndCombo may be called only when BeginCombo
    // returned true, hence the early return.
    if (!ImGui::BeginCombo(id, selected >= 0 ? keyNameTable[selected].name : "")) return;
    for (int entry = 0; entry < KEY_NAME_COUNT; entry++) {
        bool isSelected = entry == selected;
        if (ImGui::Selectable(keyNameTable[entry].name, isSelected)) selected = entry;
        // Puts the focus on the current key when the list opens, so that it is scrolled into view.
        if (isSelected) ImGui::SetItemDefaultFocus();
    }
    ImGui::EndCombo();
}

void drawMouseSpeed(ControlsDialog& dialog)
{
    ImVec2 sliderPos = at(13, 199);
    float width = 201 * UNIT_X;
    // Tick marks above the slider, one per position.
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImVec2 windowPos = ImGui::GetWindowPos();
    float grab = ImGui::GetStyle().GrabMinSize;
    int steps = ControlsDialog::MAX_MOUSE_SPEED - ControlsDialog::MIN_MOUSE_SPEED;
    for (int i = 0; i <= steps; i++) {
        // Ticks line up with the centre of the slider's grab, which stops short of both ends. With
        // width 402 and a 12-pixel grab they run from 8 to 394 pixels past the slider's left edge.
        float x = windowPos.x + sliderPos.x + grab / 2 + 2 + (width - grab - 4) * float(i) / float(steps);
        float y = windowPos.y + sliderPos.y - 6;
        draw->AddLine(ImVec2(x, y), ImVec2(x, y + 4), ImGui::GetColorU32(ImGuiCol_Text));
    }
    ImGui::SetCursorPos(sliderPos);
    ImGui::SetNextItemWidth(width);
    // AlwaysClamp also holds a value typed in with Ctrl+click to the allowed range.
    ImGui::SliderInt("##1015", &dialog.mouseSpeedPosition, ControlsDialog::MIN_MOUSE_SPEED,
                     ControlsDialog::MAX_MOUSE_SPEED, "%d", ImGuiSliderFlags_AlwaysClamp);
}

const ImGuiWindowFlags DIALOG_FLAGS =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;

void centreNextWindow()
{
    ImVec2 size = ImGui::GetIO().DisplaySize;
    // Placed only on appearing, so the user can drag the dialog afterwards. The pivot of one half
    // puts the window's middle, not its corner, at the display's centre.
    ImGui::SetNextWindowPos(ImVec2(size.x / 2, size.y / 2), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
}

} // namespace

void drawControlsDialog(ControlsDialog& dialog, ImGuiLayer& layer)
{
    if (!dialog.isOpen()) return;
    float titleHeight = ImGui::GetFrameHeight();
    centreNextWindow();
    // The unit size covers the area below the title bar, so the bar's height is added: 458 x 480
    // pixels with a 20-pixel bar.
    ImGui::SetNextWindowSize(ImVec2(229 * UNIT_X, 230 * UNIT_Y + titleHeight));
    // Begin clears this when the title bar's close button is pressed; the dialog itself is closed
    // after End.
    bool open = true;
    if (ImGui::Begin("Controls", &open, DIALOG_FLAGS)) {
        origin = ImVec2(0, titleHeight);
        layer.noteKeyboard();
        for (const DialogBox& group : groups) drawGroupBox(group);
        for (int i = 0; i < ControlsDialog::COMBO_COUNT; i++) drawKeyList(dialog, i);
        drawMouseSpeed(dialog);
        ImVec2 buttonSize(50 * UNIT_X, 14 * UNIT_Y);
        ImGui::SetCursorPos(at(172, 7));
        bool ok = ImGui::Button("OK", buttonSize);
        ImGui::SetCursorPos(at(172, 24));
        bool cancel = ImGui::Button("Cancel", buttonSize);
        // OK is the default button: Enter presses it.
        if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) &&
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) && !ImGui::IsAnyItemActive())
            ok = true;
        // OK takes precedence, so a press of Enter that counts as OK is not undone by Cancel.
        if (ok) dialog.OnOK();
        else if (cancel) dialog.close();
    }
    // ImGui requires End even when Begin returned false.
    ImGui::End();
    // The close button acts as Cancel does, without calling OnOK.
    if (!open) dialog.close();
}

// open is the caller's flag: the title bar's close button and the OK button both clear it, and the
// box is no longer drawn from the next frame on.
void drawAboutBox(bool& open, ImGuiLayer& layer)
{
    if (!open) return;
    centreNextWindow();
    if (ImGui::Begin("About", &open, DIALOG_FLAGS | ImGuiWindowFlags_AlwaysAutoResize)) {
        layer.noteKeyboard();
        // The information icon.
        ImVec2 pos = ImGui::GetCursorScreenPos();
        float radius = ImGui::GetFontSize();
        ImVec2 centre(pos.x + radius, pos.y + radius);
        ImDrawList* draw = ImGui::GetWindowDrawList();
        draw->AddCircleFilled(centre, radius, IM_COL32(40, 90, 200, 255));
        ImVec2 iSize = ImGui::CalcTextSize("i");
        draw->AddText(ImVec2(centre.x - iSize.x / 2, centre.y - iSize.y / 2), IM_COL32_WHITE, "i");
        // Draw list shapes take up no layout space, so this reserves the icon's square and the
        // text lands beside it.
        ImGui::Dummy(ImVec2(radius * 2, radius * 2));
        ImGui::SameLine(0, radius);
        ImGui::TextUnformatted(aboutText());
        float buttonWidth = 80;
        // Centres the button: a content edge at 400 puts its left side at 160.
        ImGui::SetCursorPosX((ImGui::GetWindowContentRegionMax().x - buttonWidth) / 2);
        if (ImGui::Button("OK", ImVec2(buttonWidth, 0))) open = false;
    }
    ImGui::End();
}
