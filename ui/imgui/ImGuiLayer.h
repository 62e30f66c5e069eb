#pragma once
// Dear ImGui on a window's SDL window and GL context: one context per main
// window, the SDL2 and OpenGL2 backends, fonts, frames and input routing.

#include <SDL_events.h>

#include <array>
#include <bitset>
#include <cstddef>
#include <deque>
#include <vector>

struct SDL_Window;
struct ImGuiContext;
struct ImFont;
class SceneGLState;

class ImGuiLayer {
public:
    // The GL context must be current; it must outlive the layer.
    ImGuiLayer(SDL_Window* window, void* glContext);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Feeds an SDL event to ImGui; true when the interface keeps it, so that
    // it must not reach the application. While the mouse is captured for
    // mouse look, ImGui sees no mouse at all. A press is kept when it lands
    // on the menu bar or on a window of the last frame, even before ImGui
    // has seen the pointer there, and ImGui gets it at that place in the
    // next frame that follows one which placed the windows.
    bool processEvent(const void* sdlEvent, bool mouseCaptured);
    // Whether the event is a first press of Escape.
    static bool isEscapePress(const void* sdlEvent);
    // Closes the open menus; false when none is open.
    bool closeMenus();
    // Keys wait, from now on, for a widget that asked for the keyboard to
    // have it (releaseKeyboard), at most two frames; those already waiting
    // pass unless waitingToo.
    void holdKeyboard(bool waitingToo);
    void releaseKeyboard();

    // The menu bar's height: estimated from the font until a frame measures it.
    int topBarHeight() const { return barHeight; }
    void setTopBarHeight(int height) { barHeight = height; }

    void beginFrame(bool mouseCaptured);
    // Inside a window: notes that it has the keyboard when it is focused.
    void noteKeyboard();
    // Draws the frame over the scene, leaving the scene's GL state as it was.
    void endFrame();

    // Set while drawing a frame when a dialog or a console pane has the
    // keyboard; key presses go to the interface while it holds.
    bool interfaceHasKeyboard = false;
    ImFont* monospaceFont = nullptr;

private:
    bool keyboardTaken() const;
    // Whether the point lies on the menu bar or a window drawn in the last frame.
    bool covers(float x, float y) const;

    ImGuiContext* context = nullptr;
    SceneGLState* sceneState = nullptr;
    // Whether a keyboard event may still reach ImGui before the next frame.
    bool fitsFrame(const SDL_Event& event);
    // Feeds the event when it fits; false when it must wait.
    bool offerKey(const SDL_Event& event);
    void feedKey(const SDL_Event& event);
    // Forgets the window system's repeats of the released key that still wait.
    void dropRepeats(SDL_Scancode scancode);

    // ImGui reads key states once a frame and a text field takes a frame's
    // characters before its keys, so a frame gets the keyboard's events in
    // order up to a key that gives no text: the rest wait for the next frames.
    std::deque<SDL_Event> waitingKeys;
    // A key without text was pressed for the next frame; the last press fed
    // may still give its text.
    bool frameFull = false;
    bool pressOpen = false;
    // The keys that went down or up for the next frame, and those ImGui has down.
    std::vector<int> frameKeys;
    std::bitset<SDL_NUM_SCANCODES> keysDown;
    // When each key last went down without the repeat flag, in SDL ticks.
    std::array<Uint32, SDL_NUM_SCANCODES> pressedAt{};
    // Frames the keyboard is held for, and how many waiting events came before the hold.
    int holdFrames = 0;
    std::size_t passingHold = 0;
    bool mouseCaptured = false;
    // The pointer's last position in the window from its motion events: the
    // backend's global query can be stale (X servers without XInput2 motion).
    bool pointerInside = false;
    float pointerX = 0, pointerY = 0;
    int barHeight = 0;
    // A frame has placed the windows. A press on the interface waits for
    // the next frame after that, at the place it landed.
    bool laidOut = false;
    bool pressWaiting = false;
    float pressX = 0, pressY = 0;
};
