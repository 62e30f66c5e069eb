// The event queue on Linux: SDL events to the main window's handlers.
#include "platform/EventPump.h"

#include "core/VirtualKeys.h"
#include "platform/EventSink.h"
#include "platform/linux/KeyCodes.h"
#include "platform/NativeWindow.h"
#include "platform/linux/SdlWindow.h"
#include "platform/linux/SessionEnd.h"

namespace {

// Takes SDL events off the queue one at a time and turns them into calls on an EventSink.
// pumpEvent polls one event and passes it to dispatch, which settles close requests and quitting
// first, then offers the event to the sink's native hook, and only then translates keys, mouse and
// window changes. A close request uses the same queue: postCloseRequest pushes a user event
// carrying the window's SDL id, and dispatch compares it with the sink's window before calling
// onClose.
Uint32 closeEventType()
{
    // Registered once: another SDL_RegisterEvents call would give a different number, and posted
    // requests would no longer match.
    static Uint32 type = SDL_RegisterEvents(1);
    return type;
}

Sint32 windowId(NativeWindow* window)
{
    return window ? Sint32(SDL_GetWindowID(sdlWindow(window))) : 0;
}

void dispatchWindowEvent(EventSink& window, const SDL_WindowEvent& event)
{
    NativeWindow* native = window.eventWindow();
    if (!native || event.windowID != SDL_GetWindowID(sdlWindow(native))) return;
    int left, top, right, bottom;
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int width, height;
        getDrawableSize(native, width, height);
        window.onSize(width, height);
        getOuterRect(native, left, top, right, bottom);
        // Takes the outer rectangle, frame included (left 100 and right 900 give 800), while
        // onSize gets the drawable size in pixels.
        window.onWindowPosChanged(left, top, right - left, bottom - top, true);
        break;
    }
    case SDL_WINDOWEVENT_MOVED:
        getOuterRect(native, left, top, right, bottom);
        window.onWindowPosChanged(left, top, right - left, bottom - top, false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        window.onClose();
        break;
    default:
        break;
    }
}

void dispatch(EventSink& window, const SDL_Event& event)
{
    if (event.type == closeEventType()) {
        if (event.user.code == windowId(window.eventWindow())) window.onClose();
        return;
    }
    if (event.type == SDL_QUIT) {
        // Termination signals and the last window's close button end the run.
        window.onQuit();
        return;
    }
    // A hosted window's input belongs to its host.
    if (!window.acceptsInput()) {
        if (event.type == SDL_WINDOWEVENT) dispatchWindowEvent(window, event.window);
        return;
    }
    if (window.onNativeEvent(&event)) return;

    switch (event.type) {
    case SDL_KEYDOWN: {
        int vk = virtualKeyFromSdl(event.key.keysym.sym);
        if (vk == 0) break;
        // Alt is also tested by its own key code, so that it counts as a system key whatever the
        // modifier state says.
        if ((event.key.keysym.mod & KMOD_ALT) || vk == VK_MENU)
            window.onSysKeyDown(vk, KEYFLAG_ALT | (event.key.repeat ? KEYFLAG_REPEAT : 0));
        else
            window.onKeyDown(vk);
        break;
    }
    case SDL_KEYUP: {
        int vk = virtualKeyFromSdl(event.key.keysym.sym);
        if (vk != 0) window.onKeyUp(vk);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            window.onLButtonDown();
        else
            window.onOtherButtonDown();
        break;
    case SDL_MOUSEMOTION:
        window.onMouseMove(event.motion.xrel, event.motion.yrel);
        break;
    case SDL_WINDOWEVENT:
        dispatchWindowEvent(window, event.window);
        break;
    default:
        break;
    }
}

}  // namespace

bool eventWaiting()
{
    queueQuitOnTermination();
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

bool waitForEvent(double seconds)
{
    // Rounded to the nearest millisecond and capped at one second: 0.0166 gives 17, 5 gives 1000,
    // and zero or less only polls.
    int milliseconds = seconds <= 0 ? 0 : seconds > 1 ? 1000 : int(seconds * 1000 + 0.5);
    // With a null event SDL leaves what it found in the queue, for pumpEvent to take.
    return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

bool pumpEvent(EventSink* sink)
{
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return false;
    // An event the sink does not accept is still consumed, and the result is still true.
    if (sink && sink->acceptsEvents()) dispatch(*sink, event);
    return true;
}

void postCloseRequest(NativeWindow* window)
{
    SDL_Event event = {};
    event.type = closeEventType();
    event.user.code = windowId(window);
    SDL_PushEvent(&event);
}
