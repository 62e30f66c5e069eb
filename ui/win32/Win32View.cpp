// Win32View: the windowed interface's view in Win32.
#include "ui/win32/Win32View.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/win32/Win32Window.h"
#include "ui/UserInterface.h"
#include "ui/win32/Win32Panes.h"

namespace {

// Joins the menu, console and controls dialog into one view with two entry points. Events are
// offered to them in that order until one takes the message; draw then brings each in step with
// its model. A menu choice waits in chosen between the two, and a later choice before the next
// draw replaces it.
class Win32View : public InterfaceView {
public:
    explicit Win32View(HWND window) : window(window), menu(window), console(window), controls(window)
    {
        // Registers the bar classes, trackbars among them, before draw can open a dialog that
        // needs them.
        INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES};
        InitCommonControlsEx(&classes);
    }

    bool processEvent(UserInterface& model, const void* nativeEvent, bool /*mouseCaptured*/) override
    {
        MSG& message = *const_cast<MSG*>(static_cast<const MSG*>(nativeEvent));
        if (int id = menu.command(message)) {
            chosen = id;
            return true;
        }
        if (console.processKey(model.console, message)) return true;
        return controls.processMessage(message);
    }

    // A Win32 menu bar takes its height outside the client area.
    int topBarHeight() const override { return 0; }

    int draw(UserInterface& model, bool /*mouseCaptured*/) override
    {
        menu.update(model.menu);
        console.update(model.console);
        controls.update(model.controls);
        if (model.aboutOpen) {
            // Cleared first so that one request opens one box, not another every frame.
            model.aboutOpen = false;
            showAboutBox(window);
        }
        const int command = chosen;
        // Reset so that a command is reported by a single draw; 0 means none.
        chosen = 0;
        return command;
    }

private:
    HWND window;
    Win32Menu menu;
    Win32Console console;
    Win32ControlsDialog controls;
    int chosen = 0;
};

}  // namespace

std::unique_ptr<InterfaceView> makeWin32View(NativeWindow* window, void* /*glContext*/)
{
    if (!window) return nullptr;
    return std::make_unique<Win32View>(hwndOf(window));
}
