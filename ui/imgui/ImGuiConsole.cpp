// The console panes drawn with ImGui.
#include <imgui.h>

#include <string>
#include <vector>

#include "core/VirtualKeys.h"
#include "ui/imgui/ImGuiLayer.h"
#include "ui/imgui/ImGuiPanes.h"
#include "ui/ConsoleView.h"

namespace {

const ImGuiWindowFlags PANE_FLAGS = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;

bool escapePressed() { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false); }

void placeNextPane(const PaneRect& rect)
{
    ImGui::SetNextWindowPos(ImVec2(float(rect.x), float(rect.y)));
    ImGui::SetNextWindowSize(ImVec2(float(rect.width), float(rect.height)));
}

// The log wrapped for the pane's width, made again when either changes.
struct WrappedLog {
    // An all-ones counter does not match a low change count, so the first draw wraps the log.
    unsigned changes = ~0u;
    unsigned length = 0;
    int columns = 0;
    std::vector<std::string> lines;
};
WrappedLog wrapped;

void drawOutputPane(ConsoleView& console, const PaneRect& rect, ImGuiLayer& layer)
{
    placeNextPane(rect);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 2));
    ImGui::Begin("##ConsoleOutput", nullptr, PANE_FLAGS | ImGuiWindowFlags_AlwaysVerticalScrollbar);
    // Without spacing each row is exactly lineHeight tall, which both the clipper and the scroll
    // position below depend on.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    // The font is monospaced: the pane is so many characters wide.
    int columns = int(ImGui::GetContentRegionAvail().x / ImGui::CalcTextSize("M").x);
    // Wrapping is redone only when the log or the pane's width in characters changes. With 640
    // pixels of room and 8-pixel characters, columns is 80.
    if (wrapped.changes != console.logChanges || wrapped.length != console.log.getLength() ||
        wrapped.columns != columns) {
        console.wrappedLines(columns, wrapped.lines);
        wrapped.changes = console.logChanges;
        wrapped.length = console.log.getLength();
        wrapped.columns = columns;
    }
    float lineHeight = ImGui::GetTextLineHeight();
    ImGuiListClipper clipper;
    // The clipper submits just the rows in view, so a long log costs little to draw.
    clipper.Begin(int(wrapped.lines.size()), lineHeight);
    while (clipper.Step())
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; i++) {
            const std::string& line = wrapped.lines[size_t(i)];
            ImGui::TextUnformatted(line.c_str(), line.c_str() + line.size());
        }
    // Room below the last line, so that a scroll to whole lines is never cut short.
    ImGui::Dummy(ImVec2(1, float(rect.height) - lineHeight * ConsoleView::VISIBLE_LINES));
    ImGui::PopStyleVar();
    if (console.scrollRequested) {
        ImGui::SetScrollY(float(ConsoleView::firstVisibleOf(int(wrapped.lines.size()))) * lineHeight);
        console.scrollRequested = false;
    }
    layer.noteKeyboard();
    // Must come before End, because the focus test applies to the window being built.
    if (ImGui::IsWindowFocused() && escapePressed()) console.onPaneKey(VK_ESCAPE, false);
    ImGui::End();
    ImGui::PopStyleVar();
}

void drawInputPane(ConsoleView& console, const PaneRect& rect, ImGuiLayer& layer)
{
    placeNextPane(rect);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, (float(rect.height) - ImGui::GetFontSize()) / 2));
    ImGui::Begin("##ConsoleInput", nullptr, PANE_FLAGS | ImGuiWindowFlags_NoScrollbar);
    if (console.focusRequested) {
        ImGui::SetWindowFocus();
        ImGui::SetKeyboardFocusHere();
        // The key that opened the console is not typed into it; those typed
        // since wait until the line has the keyboard.
        ImGui::GetIO().ClearInputCharacters();
        layer.holdKeyboard(false);
        console.focusRequested = false;
    }
    ImGui::SetNextItemWidth(-1);
    bool entered = ImGui::InputText("##ConsoleLine", console.input, sizeof console.input,
                                    ImGuiInputTextFlags_EnterReturnsTrue);
    // The keys typed since the line asked for the keyboard go to it.
    if (ImGui::IsItemActive()) layer.releaseKeyboard();
    bool escaped = escapePressed() && (ImGui::IsItemDeactivated() || ImGui::IsWindowFocused());
    if (entered) {
        // Enter ends the edit; the line takes the next frame's keys again,
        // and those typed after Enter wait for it.
        ImGui::SetKeyboardFocusHere(-1);
        layer.holdKeyboard(true);
    }
    layer.noteKeyboard();
    ImGui::End();
    ImGui::PopStyleVar(2);

    if (entered) {
        console.onPaneKey(VK_RETURN, true);
    } else if (escaped) {
        console.onPaneKey(VK_ESCAPE, true);
    }
}

} // namespace

void drawConsole(ConsoleView& console, ImGuiLayer& layer)
{
    if (!console.panesShown) return;
    ImVec2 size = ImGui::GetIO().DisplaySize;
    PaneRect output, input;
    // Computed from the current display size on each draw, so the panes follow a resized window.
    ConsoleView::paneRects(int(size.x), int(size.y), output, input);
    // Pushed before either pane is drawn, because the output pane measures its column width in
    // this font.
    ImGui::PushFont(layer.monospaceFont);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1);
    drawOutputPane(console, output, layer);
    drawInputPane(console, input, layer);
    ImGui::PopStyleVar(2);
    ImGui::PopFont();
}
