/*
 * Runs a Dear ImGui context over an SDL window and a fixed-function OpenGL scene. Between frames
 * processEvent passes SDL events to ImGui and tells the caller whether the interface claims them.
 * beginFrame opens a frame, the panes are drawn, and endFrame renders them under a guard that puts
 * the scene's GL state back. Keyboard focus noted while the panes are drawn decides who gets the
 * key events that follow.
 */
#include "platform/ImGuiLayer.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <imgui.h>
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

ImFont* addFont(const char* path, float size)
{
    ImGuiIO& io = ImGui::GetIO();
    // A missing or unreadable font file falls back to ImGui's built-in font, which ignores the
    // requested size.
    if (access(path, R_OK) == 0) return io.Fonts->AddFontFromFileTTF(path, size);
    return io.Fonts->AddFontDefault();
}

using BlendEquationFn = void (*)(GLenum);
using BindBufferFn = void (*)(GLenum, GLuint);
using ActiveTextureFn = void (*)(GLenum);

// The scene may leave programs, other texture units, buffers and blend
// equations set up that the fixed-function ImGui drawing does not expect.
// Everything changed here is saved by the attribute stacks or below.
class SceneStateGuard {
public:
    SceneStateGuard()
    {
        auto blendEquation = reinterpret_cast<BlendEquationFn>(SDL_GL_GetProcAddress("glBlendEquationEXT"));
        auto bindBuffer = reinterpret_cast<BindBufferFn>(SDL_GL_GetProcAddress("glBindBufferARB"));
        activeTexture = reinterpret_cast<ActiveTextureFn>(SDL_GL_GetProcAddress("glActiveTextureARB"));

        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &savedUnit);
        // Without multitexturing the loop runs once, on the only unit there is.
        GLint units = 1;
        if (activeTexture) glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
        // Counts down so that unit 0 is the active one afterwards, for the matrix push below and
        // for ImGui's drawing.
        for (GLint unit = units - 1; unit >= 0; unit--) {
            if (activeTexture) activeTexture(GLenum(GL_TEXTURE0_ARB + unit));
            glDisable(GL_TEXTURE_1D);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_TEXTURE_3D);
            glDisable(GL_TEXTURE_CUBE_MAP_ARB);
            glDisable(GL_TEXTURE_RECTANGLE_ARB);
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            glDisable(GL_TEXTURE_GEN_R);
            glDisable(GL_TEXTURE_GEN_Q);
        }
        // The attribute stacks save the matrix mode but not the matrices, so the texture matrix
        // needs a push of its own.
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_VERTEX_PROGRAM_ARB);
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_FOG);
        glDisable(GL_MULTISAMPLE_ARB);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (blendEquation) blendEquation(GL_FUNC_ADD_EXT);
        if (bindBuffer) {
            bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
            bindBuffer(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
        }
        // Clears an error raised above, such as GL_INVALID_ENUM for a texture target the driver
        // does not know.
        glGetError();
    }

    ~SceneStateGuard()
    {
        // Each unit has its own texture matrix stack, so the pop must happen on unit 0, where the
        // push was made.
        if (activeTexture) activeTexture(GL_TEXTURE0_ARB);
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glPopClientAttrib();
        glPopAttrib();
        if (activeTexture) activeTexture(GLenum(savedUnit));
        // ImGui's own errors are not the scene's to report.
        glGetError();
    }

    SceneStateGuard(const SceneStateGuard&) = delete;
    SceneStateGuard& operator=(const SceneStateGuard&) = delete;

private:
    ActiveTextureFn activeTexture;
    // Keeps this default when the driver cannot answer the query for the active unit.
    GLint savedUnit = GL_TEXTURE0_ARB;
};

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
    // The first font added becomes ImGui's default, so the interface font must come before the
    // monospace one.
    addFont(UI_FONT, UI_FONT_SIZE);
    monospaceFont = addFont(MONOSPACE_FONT, MONOSPACE_FONT_SIZE);
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL2_Init();
}

ImGuiLayer::~ImGuiLayer()
{
    // The backends shut down before the context they were set up in is destroyed; the OpenGL one
    // also frees GL objects, so the GL context must still be current.
    ImGui::SetCurrentContext(context);
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
}

bool ImGuiLayer::keyboardTaken() const
{
    return ImGui::GetIO().WantCaptureKeyboard || interfaceHasKeyboard ||
           ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopup);
}

bool ImGuiLayer::processEvent(const void* sdlEvent, bool captured)
{
    ImGui::SetCurrentContext(context);
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    mouseCaptured = captured;
    // During mouse look ImGui sees no mouse events, and the application gets them all.
    if (captured && isMouseEvent(event.type)) return false;
    if (event.type == SDL_MOUSEMOTION) {
        pointerInside = true;
        pointerX = float(event.motion.x);
        pointerY = float(event.motion.y);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE) {
        pointerInside = false;
    }

    if (event.type == SDL_KEYDOWN) {
        // Remembers the presses since the last beginFrame, to recognise a release that follows
        // within the same frame.
        pressedKeys.push_back(event.key.keysym.scancode);
    } else if (event.type == SDL_KEYUP &&
               std::find(pressedKeys.begin(), pressedKeys.end(), int(event.key.keysym.scancode)) != pressedKeys.end()) {
        // If ImGui got the press and the release before one NewFrame, it could miss the key. The
        // release waits for beginFrame, while false lets the application have it at once.
        heldReleases.push_back(event.key);
        return false;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    // Key releases always reach the application, so no key stays held.
    if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT) return keyboardTaken();
    if (isKeyboardEvent(event.type)) return false;
    if (isMouseEvent(event.type)) return ImGui::GetIO().WantCaptureMouse;
    return false;
}

void ImGuiLayer::beginFrame(bool captured)
{
    ImGui::SetCurrentContext(context);
    mouseCaptured = captured;
    ImGuiIO& io = ImGui::GetIO();
    // Must be set before NewFrame, which reads the flag to decide whether to ignore the mouse.
    if (mouseCaptured) io.ConfigFlags |= ImGuiConfigFlags_NoMouse;
    else io.ConfigFlags &= ~ImGuiConfigFlags_NoMouse;
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Overrides the position the SDL backend has just worked out with the one from the last motion
    // event; it must come before NewFrame, which reads it.
    if (!captured && pointerInside) io.MousePos = ImVec2(pointerX, pointerY);
    ImGui::NewFrame();
    // Starts each frame false; noteKeyboard sets it again if a window still has the focus.
    interfaceHasKeyboard = false;
    pressedKeys.clear();
    // NewFrame has now seen these keys down, so their releases can go in and take effect in the
    // next frame.
    for (const SDL_KeyboardEvent& release : heldReleases) {
        SDL_Event event;
        // The event type is part of the stored key event, so copying this one union member is
        // enough.
        event.key = release;
        ImGui_ImplSDL2_ProcessEvent(&event);
    }
    heldReleases.clear();
}

void ImGuiLayer::noteKeyboard()
{
    // Asks about the window being built, so it must be called between that window's Begin and End.
    // One focused window is enough for the whole frame.
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) interfaceHasKeyboard = true;
}

void ImGuiLayer::endFrame()
{
    ImGui::Render();
    // Lives until the end of the function, so the scene's state returns right after ImGui's
    // drawing.
    SceneStateGuard guard;
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
}
