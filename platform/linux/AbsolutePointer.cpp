// Absolute pointers' moves turned into relative motion, through XInput2 and an SDL event filter.
#include "platform/linux/AbsolutePointer.h"

#include "platform/linux/SdlX11.h"

#include <X11/extensions/XInput2.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// How a device's raw motion is read: as steps, as positions (absolute
// axes), or, for the X server's test device, which does both, by comparing
// it with where the pointer went.
enum RawKind { RAW_STEP, RAW_POSITION, RAW_STEP_OR_POSITION };

struct PointerDevice {
    int id;
    RawKind kind;
};

struct PointerFollower {
    bool following = false;
    // Set while the follower queues an event of its own.
    bool queueing = false;
    // Where the absolute moves left the pointer, in screen coordinates.
    bool placed = false;
    double x = 0, y = 0;
    // SDL's step from the raw event it is about to report, held until that
    // event says what it was, and then, when it may be a position, until
    // the pointer's move says.
    bool stepHeld = false;
    bool stepMayBePosition = false;
    SDL_Event heldStep = {};
    // The last raw motion.
    Time rawTime = 0;
    RawKind rawKind = RAW_STEP;
    double rawX = 0, rawY = 0;
    bool rawHasPosition = false;
    std::vector<PointerDevice> devices;
};
PointerFollower follower;

void queue(SDL_Event& event)
{
    follower.queueing = true;
    SDL_PushEvent(&event);
    follower.queueing = false;
}

void releaseHeldStep()
{
    if (!follower.stepHeld) return;
    follower.stepHeld = false;
    queue(follower.heldStep);
}

// Another event comes: a step that may be a position and got no move is
// dropped (a position where the pointer already was), any other is SDL's own.
void settleHeldStep()
{
    if (follower.stepMayBePosition) follower.stepHeld = false;
    follower.stepMayBePosition = false;
    releaseHeldStep();
}

RawKind rawKindOf(Display* display, int id)
{
    for (const PointerDevice& device : follower.devices)
        if (device.id == id) return device.kind;
    RawKind kind = RAW_STEP;
    int count = 0;
    if (XIDeviceInfo* info = XIQueryDevice(display, id, &count)) {
        // The server names its test devices "... XTEST pointer".
        if (count > 0 && std::strstr(info->name, "XTEST")) kind = RAW_STEP_OR_POSITION;
        for (int i = 0; count > 0 && i < info->num_classes; i++) {
            const XIAnyClassInfo* any = info->classes[i];
            if (any->type != XIValuatorClass) continue;
            const XIValuatorClassInfo* axis = reinterpret_cast<const XIValuatorClassInfo*>(any);
            if (axis->number < 2 && axis->mode == XIModeAbsolute) kind = RAW_POSITION;
        }
        XIFreeDeviceInfo(info);
    }
    follower.devices.push_back({id, kind});
    return kind;
}

void onRawMotion(Display* display, const XIRawEvent& raw)
{
    // A step that may be a position and got no move is dropped: the pointer
    // was already there. (The same motion may come twice, for the device
    // and for the pointer it drives.)
    if (raw.time != follower.rawTime && follower.stepMayBePosition) {
        follower.stepHeld = follower.stepMayBePosition = false;
    }
    follower.rawTime = raw.time;
    follower.rawKind = rawKindOf(display, raw.sourceid);
    // The first two axes are x and y.
    const double* value = raw.raw_values;
    bool hasX = raw.valuators.mask_len > 0 && XIMaskIsSet(raw.valuators.mask, 0);
    bool hasY = raw.valuators.mask_len > 0 && XIMaskIsSet(raw.valuators.mask, 1);
    follower.rawX = hasX ? *value++ : 0;
    follower.rawY = hasY ? *value : 0;
    follower.rawHasPosition = hasX && hasY;
    if (follower.rawKind == RAW_STEP)
        releaseHeldStep();
    else
        follower.stepMayBePosition = follower.stepHeld;
}

void queueMotion(const XIDeviceEvent& move)
{
    int dx = int(std::floor(move.root_x) - std::floor(follower.x));
    int dy = int(std::floor(move.root_y) - std::floor(follower.y));
    if (!follower.placed || (dx == 0 && dy == 0)) return;
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    SDL_Window* focus = SDL_GetMouseFocus();
    event.motion.windowID = focus ? SDL_GetWindowID(focus) : 0;
    event.motion.x = int(move.event_x);
    event.motion.y = int(move.event_y);
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    queue(event);
}

void onMotion(const XIDeviceEvent& move)
{
    // Touches SDL turns into motion itself.
    if (move.flags & XIPointerEmulated) return;
    const bool fromRaw = move.time == follower.rawTime;
    bool position = !fromRaw || follower.rawKind == RAW_POSITION;
    if (fromRaw && follower.rawKind == RAW_STEP_OR_POSITION)
        position = follower.rawHasPosition && std::fabs(follower.rawX - move.root_x) < 1 &&
                   std::fabs(follower.rawY - move.root_y) < 1;
    follower.stepMayBePosition = false;
    if (position) {
        follower.stepHeld = false;
        queueMotion(move);
    } else {
        releaseHeldStep();
    }
    follower.placed = true;
    follower.x = move.root_x;
    follower.y = move.root_y;
}

// Where the pointer is now, the start of the first absolute move.
void placePointer(SDL_Window* window)
{
    Display* display = nullptr;
    Window xwindow = 0, root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned buttons = 0;
    if (!x11Window(window, display, xwindow) ||
        !XQueryPointer(display, xwindow, &root, &child, &rootX, &rootY, &x, &y, &buttons))
        return;
    follower.placed = true;
    follower.x = rootX;
    follower.y = rootY;
}

// Every event on its way into the queue. While following, SDL's steps wait
// for the raw event they come from, and the window system's events are seen
// while their data is at hand but not queued.
int SDLCALL filterEvent(void*, SDL_Event* event)
{
    if (!follower.following || follower.queueing) return 1;
    // A window shown after mouse look began tells where the pointer starts.
    if (event->type == SDL_WINDOWEVENT && !follower.placed) placePointer(SDL_GetWindowFromID(event->window.windowID));
    if (event->type == SDL_MOUSEMOTION && event->motion.which != SDL_TOUCH_MOUSEID) {
        settleHeldStep();
        follower.heldStep = *event;
        follower.stepHeld = true;
        return 0;
    }
    if (event->type != SDL_SYSWMEVENT) {
        settleHeldStep();
        return 1;
    }
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (!message || message->subsystem != SDL_SYSWM_X11) return 0;
    const XGenericEventCookie& cookie = message->msg.x11.event.xcookie;
    if (cookie.type != GenericEvent || !cookie.data) return 0;
    if (cookie.evtype == XI_RawMotion)
        onRawMotion(cookie.display, *static_cast<const XIRawEvent*>(cookie.data));
    else if (cookie.evtype == XI_Motion)
        onMotion(*static_cast<const XIDeviceEvent*>(cookie.data));
    return 0;
}

}  // namespace

void installPointerFilter()
{
    SDL_EventFilter filter = nullptr;
    void* data = nullptr;
    if (!SDL_GetEventFilter(&filter, &data) || filter != filterEvent) SDL_SetEventFilter(filterEvent, nullptr);
}

void followAbsolutePointers(bool on)
{
    // Only X11 is followed; where SDL makes relative motion from positions
    // itself (its warping mode), it has them already.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0 || SDL_GetHintBoolean(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, SDL_FALSE))
        on = false;
    settleHeldStep();
    // Devices come and go between sessions of mouse look.
    follower = PointerFollower();
    follower.following = on;
    SDL_EventState(SDL_SYSWMEVENT, on ? SDL_ENABLE : SDL_DISABLE);
    if (on) placePointer(SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus());
}
