// ImGuiLayer: ImGui's context, backends, frames and input routing.
#include "ui/imgui/ImGuiLayer.h"

#include "ui/imgui/ImGuiGLState.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>

#include <unistd.h>

#include <algorithm>

namespace {

const char* const UI_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const MONOSPACE_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const float UI_FONT_SIZE = 15.0f;
// Fifteen lines fill the 202-pixel log pane.
const float MONOSPACE_FONT_SIZE = 13.0f;
// A press SDL flags as a repeat is the window system's own when it comes at
// least this long after the key went down: a held key repeats after a delay,
// 660 ms on X by default and seldom under 200. A press whose release SDL
// dropped comes within 2 ms of that release, so only a run of dozens of them
// lasts this long; and a run that SDL reads across two frames stays shorter.
const Uint32 REPEAT_DELAY_MS = 100;

ImFont* addFont(const char* path, float size)
{
    ImGuiIO& io = ImGui::GetIO();
    if (access(path, R_OK) == 0) return io.Fonts->AddFontFromFileTTF(path, size);
    return io.Fonts->AddFontDefault();
}

bool isKeyboardEvent(Uint32 type)
{
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT || type == SDL_TEXTEDITING;
}

bool isMouseEvent(Uint32 type)
{
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_MOUSEWHEEL;
}

} // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, void* glContext)
{
    IMGUI_CHECKVERSION();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The window hides the cursor for mouse look; ImGui must not show it again.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    addFont(UI_FONT, UI_FONT_SIZE);
    monospaceFont = addFont(MONOSPACE_FONT, MONOSPACE_FONT_SIZE);
    // The main menu bar is one frame of the first font high.
    barHeight = int(io.Fonts->ConfigData[0].SizePixels + 2 * ImGui::GetStyle().FramePadding.y + 0.5f);
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL2_Init();
    sceneState = new SceneGLState();
}

ImGuiLayer::~ImGuiLayer()
{
    ImGui::SetCurrentContext(context);
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
    delete sceneState;
}

bool ImGuiLayer::keyboardTaken() const
{
    return ImGui::GetIO().WantCaptureKeyboard || interfaceHasKeyboard ||
           ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopup);
}

bool ImGuiLayer::isEscapePress(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat;
}

bool ImGuiLayer::closeMenus()
{
    ImGui::SetCurrentContext(context);
    if (!ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopup)) return false;
    // The focus stays where it was: the menu bar does not take the keyboard.
    ImGui::ClosePopupToLevel(0, false);
    return true;
}

bool ImGuiLayer::covers(float x, float y) const
{
    if (y >= 0 && y < float(barHeight)) return true;
    for (const ImGuiWindow* window : context->Windows) {
        if (!window->Active || window->Hidden) continue;
        if (x >= window->Pos.x && y >= window->Pos.y && x < window->Pos.x + window->Size.x &&
            y < window->Pos.y + window->Size.y)
            return true;
    }
    return false;
}

bool ImGuiLayer::processEvent(const void* sdlEvent, bool captured)
{
    ImGui::SetCurrentContext(context);
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    mouseCaptured = captured;
    if (captured && isMouseEvent(event.type)) return false;
    if (event.type == SDL_MOUSEMOTION) {
        pointerInside = true;
        pointerX = float(event.motion.x);
        pointerY = float(event.motion.y);
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        pointerInside = true;
        pointerX = float(event.button.x);
        pointerY = float(event.button.y);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE) {
        pointerInside = false;
    }

    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // ImGui knows what is under the pointer only after a frame; the
        // press is judged by where it lands. With a menu open, a press
        // anywhere closes it.
        bool onInterface = covers(pointerX, pointerY) || ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopup);
        if (onInterface && event.button.button == SDL_BUTTON_LEFT) {
            // The next laid-out frame sees the press where it landed,
            // wherever the pointer has gone since.
            pressWaiting = true;
            pressX = pointerX;
            pressY = pointerY;
        } else if (laidOut) {
            ImGui_ImplSDL2_ProcessEvent(&event);
        }
        return onInterface;
    }

    if (isKeyboardEvent(event.type)) {
        const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
        const int scancode = int(event.key.keysym.scancode);
        if (key && scancode >= 0 && scancode < SDL_NUM_SCANCODES) {
            if (event.type == SDL_KEYDOWN && !event.key.repeat) pressedAt[size_t(scancode)] = event.key.timestamp;
            // A key acts no longer than it is held.
            if (event.type == SDL_KEYUP) dropRepeats(event.key.keysym.scancode);
        }
        const bool held = holdFrames > 0;
        if (held || !waitingKeys.empty() || !offerKey(event)) waitingKeys.push_back(event);
        // Key releases always reach the application, so no key stays held.
        if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT) return held || keyboardTaken();
        return false;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (isMouseEvent(event.type)) return ImGui::GetIO().WantCaptureMouse;
    return false;
}

bool ImGuiLayer::fitsFrame(const SDL_Event& event)
{
    const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    if (pressOpen && event.type != SDL_TEXTINPUT) frameFull = true;
    // A key goes down or up once a frame, or the frame sees no change.
    const int scancode = key ? int(event.key.keysym.scancode) : -1;
    if (key && std::find(frameKeys.begin(), frameKeys.end(), scancode) != frameKeys.end()) frameFull = true;
    if (frameFull) return false;
    if (key) frameKeys.push_back(scancode);
    // A key that gave text acts through its text only: it may go up and
    // down again in the same frame.
    if (event.type == SDL_TEXTINPUT && pressOpen) frameKeys.pop_back();
    if (event.type == SDL_TEXTINPUT) pressOpen = false;
    if (event.type == SDL_KEYDOWN) pressOpen = true;
    return true;
}

bool ImGuiLayer::offerKey(const SDL_Event& event)
{
    if (event.type == SDL_KEYDOWN) {
        // Only the key pressed last is held, as the window system repeats it:
        // ImGui gets the releases of the others first, and of this one when
        // it has it down (repeated, or pressed again after a release SDL
        // dropped, as it does between keys typed within 2 ms).
        for (int scancode = 0; scancode < SDL_NUM_SCANCODES; scancode++) {
            const bool modifier = scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI;
            if (!keysDown[size_t(scancode)] || modifier) continue;
            SDL_Event release = event;
            release.type = SDL_KEYUP;
            release.key.state = SDL_RELEASED;
            release.key.repeat = 0;
            release.key.keysym.scancode = SDL_Scancode(scancode);
            release.key.keysym.sym = SDL_GetKeyFromScancode(SDL_Scancode(scancode));
            if (!fitsFrame(release)) return false;
            feedKey(release);
        }
    }
    if (!fitsFrame(event)) return false;
    feedKey(event);
    return true;
}

void ImGuiLayer::feedKey(const SDL_Event& event)
{
    SDL_Event copy = event;
    ImGui_ImplSDL2_ProcessEvent(&copy);
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    const int scancode = int(event.key.keysym.scancode);
    if (scancode >= 0 && scancode < SDL_NUM_SCANCODES) keysDown[size_t(scancode)] = event.type == SDL_KEYDOWN;
    // The modifiers as they were with this key, not as they are now.
    ImGuiIO& io = ImGui::GetIO();
    const Uint16 mod = event.key.keysym.mod;
    io.KeyShift = (mod & KMOD_SHIFT) != 0;
    io.KeyCtrl = (mod & KMOD_CTRL) != 0;
    io.KeyAlt = (mod & KMOD_ALT) != 0;
    io.KeySuper = (mod & KMOD_GUI) != 0;
}

void ImGuiLayer::dropRepeats(SDL_Scancode scancode)
{
    for (std::size_t at = waitingKeys.size(); at-- > 0;) {
        const SDL_Event& event = waitingKeys[at];
        if (event.type != SDL_KEYDOWN || event.key.keysym.scancode != scancode) continue;
        // Repeats before a fresh press of the key were judged at their own release.
        if (!event.key.repeat) break;
        if (event.key.timestamp - pressedAt[size_t(scancode)] < REPEAT_DELAY_MS) continue;
        // The repeat and the text it gave.
        std::size_t count = 1;
        if (at + 1 < waitingKeys.size() && waitingKeys[at + 1].type == SDL_TEXTINPUT) count = 2;
        waitingKeys.erase(waitingKeys.begin() + std::ptrdiff_t(at), waitingKeys.begin() + std::ptrdiff_t(at + count));
        if (at < passingHold) passingHold -= std::min(count, passingHold - at);
    }
}

void ImGuiLayer::holdKeyboard(bool waitingToo)
{
    if (holdFrames == 0) passingHold = waitingToo ? 0 : waitingKeys.size();
    holdFrames = 2;
}

void ImGuiLayer::releaseKeyboard()
{
    holdFrames = 0;
}

void ImGuiLayer::beginFrame(bool captured)
{
    ImGui::SetCurrentContext(context);
    mouseCaptured = captured;
    ImGuiIO& io = ImGui::GetIO();
    if (mouseCaptured) io.ConfigFlags |= ImGuiConfigFlags_NoMouse;
    else io.ConfigFlags &= ~ImGuiConfigFlags_NoMouse;
    bool pressing = laidOut && pressWaiting && !captured;
    if (pressing) {
        SDL_Event press = {};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = SDL_PRESSED;
        press.button.clicks = 1;
        press.button.x = int(pressX);
        press.button.y = int(pressY);
        ImGui_ImplSDL2_ProcessEvent(&press);
    }
    if (laidOut) pressWaiting = false;
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    if (pressing) io.MousePos = ImVec2(pressX, pressY);
    else if (!captured && pointerInside) io.MousePos = ImVec2(pointerX, pointerY);
    ImGui::NewFrame();
    interfaceHasKeyboard = false;
}

void ImGuiLayer::noteKeyboard()
{
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) interfaceHasKeyboard = true;
}

void ImGuiLayer::endFrame()
{
    ImGui::Render();
    sceneState->save();
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    sceneState->restore();
    laidOut = true;
    // The frame has seen its keys; the next one takes those that waited, as
    // many as fit. Never inside a frame: the widgets read the modifier keys.
    frameFull = pressOpen = false;
    frameKeys.clear();
    std::size_t passing = holdFrames > 0 ? passingHold : waitingKeys.size();
    while (passing > 0 && offerKey(waitingKeys.front())) {
        waitingKeys.pop_front();
        passing--;
    }
    if (holdFrames > 0) {
        passingHold = passing;
        holdFrames--;
    }
}
