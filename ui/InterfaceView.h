#pragma once
// How a windowed main window's interface is drawn: the platform's views
// (menu bar, console panes, dialogs) over a UserInterface model.
#include <memory>

class UserInterface;
struct NativeWindow;

class InterfaceView {
public:
    virtual ~InterfaceView() = default;
    // The platform's event; true when the interface keeps it from the
    // application: keys while it has the keyboard, and clicks that land on
    // it, from the first event on. Escape first closes an open menu, else an
    // open dialog, and only then reaches the application. While the mouse is
    // captured the interface sees no mouse.
    virtual bool processEvent(UserInterface& ui, const void* nativeEvent, bool mouseCaptured) = 0;
    // Draws one frame of the interface over the scene; the id of the menu
    // command chosen in it, 0 for none.
    virtual int draw(UserInterface& ui, bool mouseCaptured) = 0;
    // Pixels the interface takes across the top of the window (its menu
    // bar), as a menu bar outside the client area would: the scene is drawn
    // below them.
    virtual int topBarHeight() const = 0;
};

// Makes the view for a window whose GL context is current; null when the
// platform cannot draw one.
using InterfaceViewFactory = std::unique_ptr<InterfaceView> (*)(NativeWindow* window, void* glContext);
