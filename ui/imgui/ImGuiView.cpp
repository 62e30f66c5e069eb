#include "ui/imgui/ImGuiView.h"

#include "platform/SdlWindow.h"
#include "ui/UserInterface.h"
#include "ui/imgui/ImGuiLayer.h"
#include "ui/imgui/ImGuiPanes.h"

namespace {

class ImGuiView : public InterfaceView {
public:
    ImGuiView(NativeWindow* window, void* glContext) : layer(sdlWindow(window), glContext) {}

    bool processEvent(const void* nativeEvent, bool mouseCaptured) override
    {
        return layer.processEvent(nativeEvent, mouseCaptured);
    }

    int draw(UserInterface& ui, bool mouseCaptured) override
    {
        layer.beginFrame(mouseCaptured);
        int chosen = drawMenuBar(ui.menu);
        drawConsole(ui.console, layer);
        drawControlsDialog(ui.controls, layer);
        drawAboutBox(ui.aboutOpen, layer);
        layer.endFrame();
        return chosen;
    }

private:
    ImGuiLayer layer;
};

}  // namespace

InterfaceView* makeImGuiView(NativeWindow* window, void* glContext)
{
    return window && glContext ? new ImGuiView(window, glContext) : nullptr;
}
