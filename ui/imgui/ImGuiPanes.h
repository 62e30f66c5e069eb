#pragma once
// The parts of the windowed user interface, drawn inside an ImGui frame.

class ConsoleView;
class ControlsDialog;
class ImGuiLayer;
class Menu;

// The main menu bar; the id of the item chosen in this frame, 0 for none.
// height receives the bar's height.
int drawMenuBar(const Menu& menu, float& height);
void drawConsole(ConsoleView& console, ImGuiLayer& layer);
void drawControlsDialog(ControlsDialog& dialog, ImGuiLayer& layer);
void drawAboutBox(bool& open, ImGuiLayer& layer);
