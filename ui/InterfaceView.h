#pragma once
// How a windowed main window's interface is drawn: the platform's views
// (menu bar, console panes, dialogs) over a UserInterface model.

class UserInterface;
struct NativeWindow;

class InterfaceView {
public:
    virtual ~InterfaceView() = default;
    // The platform's event; true when the interface keeps it from the
    // application. While the mouse is captured the interface sees no mouse.
    virtual bool processEvent(const void* nativeEvent, bool mouseCaptured) = 0;
    // Draws one frame of the interface over the scene; the id of the menu
    // command chosen in it, 0 for none.
    virtual int draw(UserInterface& ui, bool mouseCaptured) = 0;
};

// Makes the view for a window whose GL context is current; null when the
// platform cannot draw one.
using InterfaceViewFactory = InterfaceView* (*)(NativeWindow* window, void* glContext);
