#pragma once
// Dear ImGui on a window's SDL window and GL context: one context per main
// window, the SDL2 and OpenGL2 backends, fonts, frames and input routing.

#include <SDL_events.h>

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
    // mouse look, ImGui sees no mouse at all.
    bool processEvent(const void* sdlEvent, bool mouseCaptured);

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

    ImGuiContext* context = nullptr;
    SceneGLState* sceneState = nullptr;
    // Keys pressed since the last frame, and releases held back until a frame
    // has seen the press: ImGui reads key states once a frame.
    std::vector<int> pressedKeys;
    std::vector<SDL_KeyboardEvent> heldReleases;
    bool mouseCaptured = false;
    // The pointer's last position in the window from its motion events: the
    // backend's global query can be stale (X servers without XInput2 motion).
    bool pointerInside = false;
    float pointerX = 0, pointerY = 0;
};
