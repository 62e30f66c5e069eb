// ImGuiView: the windowed interface's view in ImGui.
#include "ui/imgui/ImGuiView.h"

#include "platform/linux/SdlWindow.h"
#include "ui/UserInterface.h"
#include "ui/imgui/ImGuiLayer.h"
#include "ui/imgui/ImGuiPanes.h"

namespace {

class ImGuiView : public InterfaceView {
public:
    ImGuiView(NativeWindow* window, void* glContext) : layer(sdlWindow(window), glContext) {}

    bool processEvent(UserInterface& ui, const void* nativeEvent, bool mouseCaptured) override
    {
        // Escape closes what is open first, as in every desktop menu.
        if (ImGuiLayer::isEscapePress(nativeEvent)) {
            if (layer.closeMenus()) return true;
            if (ui.closeDialog()) {
                // The keyboard was the dialog's.
                layer.interfaceHasKeyboard = false;
                return true;
            }
        }
        // The keys typed after the console opened wait for its line.
        if (ui.console.focusRequested) layer.holdKeyboard(false);
        return layer.processEvent(nativeEvent, mouseCaptured);
    }

    int draw(UserInterface& ui, bool mouseCaptured) override
    {
        layer.beginFrame(mouseCaptured);
        // Starts from the last known height, which drawMenuBar leaves alone when the bar is not
        // drawn. Adding 0.5 below rounds it: 22.6 becomes 23.
        float barHeight = float(layer.topBarHeight());
        int chosen = drawMenuBar(ui.menu, barHeight);
        layer.setTopBarHeight(int(barHeight + 0.5f));
        drawConsole(ui.console, layer);
        drawControlsDialog(ui.controls, layer);
        drawAboutBox(ui.aboutOpen, layer);
        layer.endFrame();
        return chosen;
    }

    int topBarHeight() const override { return layer.topBarHeight(); }

private:
    ImGuiLayer layer;
};

}  // namespace

std::unique_ptr<InterfaceView> makeImGuiView(NativeWindow* window, void* glContext)
{
    if (!window || !glContext) return nullptr;
    return std::make_unique<ImGuiView>(window, glContext);
}
