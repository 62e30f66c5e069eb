// The windowed interface on a real window with its ImGui view: input goes
// into SDL's queue as the window system would deliver it and reaches the
// window through the event pump; the console pane as ImGui laid it out.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Environment.h"
#include "assets/Image.h"
#include "framework/BaseApp.h"
#include "framework/MainWindow.h"
#include "platform/EventPump.h"
#include "platform/NativeWindow.h"
#include "platform/linux/SdlWindow.h"
#include "support/TempDir.h"
#include "ui/ConsoleView.h"
#include "ui/MainMenu.h"
#include "ui/UserInterface.h"
#include "ui/imgui/ImGuiView.h"

namespace {

class ViewApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest& request) override { request = {8, 8, 8, 8, 24, 0}; }
};

// Where the menu bar's first title ("File") is, in client coordinates.
const int FILE_TITLE_X = 20, FILE_TITLE_Y = 10;

class InterfaceInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(initVideoAndEvents()) << "no display"; }

    void SetUp() override
    {
        env.set("XDG_CONFIG_HOME", dir.path().string());
        env.set("HOME", dir.path().string());
        consoleVisible = false;
        app.setInterfaceViews(makeImGuiView);
        app.openMainWindow(RESTART_WINDOWED);
        ASSERT_TRUE(window().isGraphicsReady());
        ASSERT_NE(window().getUserInterface(), nullptr);
        // Nothing from the window system so far reaches the test's events.
        pumpCloses();
    }
    void TearDown() override
    {
        if (app.getMainWindow() && !window().isDestroyed()) window().onClose();
        app.closeMainWindow();
    }

    MainWindow& window() { return *app.getMainWindow(); }
    UserInterface& ui() { return *window().getUserInterface(); }

    Uint32 windowId() { return SDL_GetWindowID(sdlWindow(window().getNativeWindow())); }

    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    void pushMotion(int x, int y)
    {
        SDL_Event event = {};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = windowId();
        event.motion.x = x;
        event.motion.y = y;
        push(event);
    }

    void pushClick(int x, int y)
    {
        pushMotion(x, y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event = {};
            event.type = type;
            event.button.windowID = windowId();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            push(event);
        }
    }

    void pushEscape()
    {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event = {};
            event.type = type;
            event.key.windowID = windowId();
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = SDLK_ESCAPE;
            event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            push(event);
        }
    }

    // A key as the window system delivers it: pressed, its text, released.
    // Keys typed within 2 ms come without their releases, and SDL calls the
    // next press of one a repeat.
    void pushKey(SDL_Keycode sym, const char* text)
    {
        SDL_Event event = keyEvent(SDL_KEYDOWN, sym);
        event.key.repeat = releasesDropped && !unreleased.insert(sym).second;
        push(event);
        if (text) push(textEvent(text));
        if (releasesDropped) return;
        push(keyEvent(SDL_KEYUP, sym));
    }
    SDL_Event keyEvent(Uint32 type, SDL_Keycode sym)
    {
        SDL_Event event = {};
        event.type = type;
        event.key.windowID = windowId();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = sym;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        return event;
    }
    SDL_Event textEvent(const char* text)
    {
        SDL_Event typed = {};
        typed.type = SDL_TEXTINPUT;
        typed.text.windowID = windowId();
        std::snprintf(typed.text.text, sizeof typed.text.text, "%s", text);
        return typed;
    }
    // An event that came from the window system at the given time, in SDL
    // ticks: unlike SDL_PushEvent, adding keeps the event's timestamp.
    void pushAt(SDL_Event event, Uint32 timestamp)
    {
        event.common.timestamp = timestamp;
        ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0), 1);
    }
    // A held key's press, or the window system's repeat of it, with its text.
    void pushHeld(SDL_Keycode sym, const char* text, bool repeat, Uint32 timestamp)
    {
        SDL_Event event = keyEvent(SDL_KEYDOWN, sym);
        event.key.repeat = repeat;
        pushAt(event, timestamp);
        if (text) pushAt(textEvent(text), timestamp);
    }
    // The keys of a text: '\n' is Enter, '\b' Backspace, '\t' Tab.
    std::vector<std::function<void()>> keysOf(const std::string& text)
    {
        std::vector<std::function<void()>> keys;
        for (char c : text) {
            if (c == '\n') keys.push_back([this] { pushKey(SDLK_RETURN, nullptr); });
            else if (c == '\b') keys.push_back([this] { pushKey(SDLK_BACKSPACE, nullptr); });
            else if (c == '\t') keys.push_back([this] { pushKey(SDLK_TAB, nullptr); });
            else keys.push_back([this, c] { pushKey(SDL_Keycode(c), std::string(1, c).c_str()); });
        }
        return keys;
    }
    // The lines the console ran, as its log echoes them.
    std::vector<std::string> ranLines()
    {
        std::vector<std::string> lines;
        std::string log = ui().console.log.getText();
        for (size_t at = log.find("> "); at != std::string::npos; at = log.find("\r\n> ", at)) {
            at += log.compare(at, 2, "> ") == 0 ? 2 : 4;
            lines.push_back(log.substr(at, log.find("\r\n", at) - at));
        }
        return lines;
    }

    // Dispatches what is queued, and what that queues; true when it closed the window.
    bool pumpCloses()
    {
        for (int i = 0; i < 1000 && eventWaiting() && !window().isDestroyed(); i++) pumpEvent(&window());
        return window().isDestroyed();
    }

    void drawFrames(int count)
    {
        for (int i = 0; i < count; i++) window().drawUserInterface();
    }

    // Types the keys and draws frames until the console's input line reads
    // inputAfter, or a few frames a key have passed.
    void typeIntoConsole(const std::string& text, const std::string& inputAfter)
    {
        for (const auto& key : keysOf(text)) key();
        EXPECT_FALSE(pumpCloses());
        for (size_t frame = 0; frame < 3 * text.size() + 3 && ui().console.input != inputAfter; frame++)
            drawFrames(1);
    }

    // The File menu is open when Escape closes it instead of the window.
    void expectEscapeClosesAMenuThenTheWindow()
    {
        pushEscape();
        EXPECT_FALSE(pumpCloses()) << "no menu was open";
        drawFrames(2);
        pushEscape();
        EXPECT_TRUE(pumpCloses()) << "the second Escape did not close the window";
    }

    Environment env;
    TempDir dir;
    ViewApp app;
    bool releasesDropped = false;
    std::set<SDL_Keycode> unreleased;
};

TEST_F(InterfaceInput, ClickOnTheMenuBarBeforeTheFirstFrameOpensTheMenu)
{
    pushClick(FILE_TITLE_X, FILE_TITLE_Y);
    EXPECT_FALSE(pumpCloses());
    EXPECT_FALSE(window().isMouseCaptured()) << "the click on the menu bar started mouse look";
    drawFrames(3);
    expectEscapeClosesAMenuThenTheWindow();
}

TEST_F(InterfaceInput, PointerMovedAndClickedBetweenFramesOpensTheMenu)
{
    pushMotion(400, 400);
    pumpCloses();
    drawFrames(2);
    // ImGui saw the pointer over the scene; the press lands on the bar.
    pushClick(FILE_TITLE_X, FILE_TITLE_Y);
    EXPECT_FALSE(pumpCloses());
    EXPECT_FALSE(window().isMouseCaptured()) << "the click on the menu bar started mouse look";
    drawFrames(3);
    expectEscapeClosesAMenuThenTheWindow();
}

TEST_F(InterfaceInput, ClickOnADialogKeepsTheMouseAndOnTheSceneCapturesIt)
{
    window().onCommand(ID_ABOUT);
    drawFrames(3);
    int width, height;
    getDrawableSize(window().getNativeWindow(), width, height);
    pushClick(width / 2, height / 2);  // the About box is centred
    pumpCloses();
    EXPECT_FALSE(window().isMouseCaptured());
    EXPECT_TRUE(ui().aboutOpen);
    drawFrames(2);
    pushClick(width / 2, height - 10);
    pumpCloses();
    EXPECT_TRUE(window().isMouseCaptured());
}

TEST_F(InterfaceInput, EscapeClosesTheOpenDialogsFirst)
{
    window().onCommand(ID_CONFIGURE_CONTROLS);
    window().onCommand(ID_ABOUT);
    drawFrames(2);
    pushEscape();
    EXPECT_FALSE(pumpCloses());
    EXPECT_FALSE(ui().aboutOpen);
    EXPECT_TRUE(ui().controls.isOpen());
    pushEscape();
    EXPECT_FALSE(pumpCloses());
    EXPECT_FALSE(ui().controls.isOpen());
    drawFrames(2);
    pushEscape();
    EXPECT_TRUE(pumpCloses());
}

TEST_F(InterfaceInput, EscapeWithTheMouseCapturedClosesADialogBeforeReleasingTheMouse)
{
    window().onCommand(ID_ABOUT);
    drawFrames(2);
    window().onLButtonDown();
    ASSERT_TRUE(window().isMouseCaptured());
    pushEscape();
    EXPECT_FALSE(pumpCloses());
    EXPECT_FALSE(ui().aboutOpen);
    EXPECT_TRUE(window().isMouseCaptured());
    pushEscape();
    EXPECT_FALSE(pumpCloses());
    EXPECT_FALSE(window().isMouseCaptured());
}

TEST_F(InterfaceInput, SceneIsDrawnBelowTheMenuBar)
{
    int width, height;
    getDrawableSize(window().getNativeWindow(), width, height);
    int bar = window().topBarHeight();
    EXPECT_GT(bar, 10);
    for (int frame = 0; frame < 2; frame++) {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], width);
        EXPECT_EQ(viewport[3], height - bar) << "frame " << frame;
        drawFrames(1);
        EXPECT_EQ(window().topBarHeight(), bar) << "the frame measured another height";
    }
    int clientWidth, clientHeight;
    window().getClientSize(clientWidth, clientHeight);
    EXPECT_EQ(clientWidth, width);
    EXPECT_EQ(clientHeight, height - bar);

    // The screenshot is the scene's area: the bar's rows are not in it.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    app.screenshot();
    Image shot;
    ASSERT_TRUE(shot.loadPNG((dir.path() / "ScreenShot00.png").c_str(), true, false));
    EXPECT_EQ(shot.getWidth(0), width);
    EXPECT_EQ(shot.getHeight(0), height - bar);
}

TEST_F(InterfaceInput, ConsoleWrapsLongLinesAndScrollsToWholeLines)
{
    window().toggleConsole();
    ConsoleView& console = ui().console;
    std::string words;
    for (int i = 0; i < 60; i++) words += "word ";
    for (std::string line : {"set Long \"" + words + "\"", std::string("help"), std::string("list")}) {
        std::snprintf(console.input, sizeof console.input, "%s", line.c_str());
        console.runInputLine();
    }
    drawFrames(3);
    ImGuiWindow* pane = ImGui::FindWindowByName("##ConsoleOutput");
    ASSERT_NE(pane, nullptr);
    float lineHeight = ImGui::GetIO().Fonts->Fonts[1]->FontSize;
    // Nothing runs past the pane's right edge.
    EXPECT_LE(pane->ContentSize.x, pane->ContentRegionRect.GetWidth());
    // The top line is whole, and the last line is in view.
    EXPECT_GT(pane->Scroll.y, 0.0f);
    EXPECT_EQ(std::fmod(pane->Scroll.y, lineHeight), 0.0f) << pane->Scroll.y;
    EXPECT_EQ(pane->Scroll.y + float(ConsoleView::OUTPUT_HEIGHT), pane->ContentSize.y);
    // The log's 26 lines are more lines once wrapped.
    int shownLines = int(pane->Scroll.y / lineHeight) + ConsoleView::VISIBLE_LINES;
    EXPECT_GE(shownLines, 26 + 2);
}

TEST_F(InterfaceInput, ConsoleTakesEveryKeyInOrderHoweverManyComeBetweenFrames)
{
    // Opened by its key, then lines typed, one word mended with Backspace.
    const std::vector<std::string> expected = {"pos", "angles", "pos", "angles", "help"};
    const auto keys = keysOf("\tpos\nangles\npos\nanglex\bs\nhelp\n");
    for (int run = 0; run < 10; run++) {
        const size_t perFrame = std::vector<size_t>{1, 2, 3, 7, keys.size()}[size_t(run % 5)];
        releasesDropped = run >= 5;
        unreleased.clear();
        consoleVisible = false;
        ui().console.toggle();  // hidden: the Tab of the keys opens it
        ui().console.toggle();
        ui().console.log.assign("");
        ui().console.input[0] = 0;
        drawFrames(2);
        for (size_t i = 0; i < keys.size(); i++) {
            keys[i]();
            if ((i + 1) % perFrame == 0 || i + 1 == keys.size()) {
                EXPECT_FALSE(pumpCloses());
                drawFrames(1);
            }
        }
        // What waited comes out within a few frames a key.
        for (size_t frame = 0; frame < 3 * keys.size() && ranLines().size() < expected.size(); frame++) drawFrames(1);
        const char* releases = releasesDropped ? ", releases dropped" : "";
        EXPECT_EQ(ranLines(), expected) << perFrame << " keys a frame" << releases;
        EXPECT_STREQ(ui().console.input, "") << perFrame << " keys a frame" << releases;
    }
}

TEST_F(InterfaceInput, HeldKeyInTheConsoleActsNoLongerThanItIsHeld)
{
    // The window system repeats faster than frames are drawn: 25 a second
    // after half a second, three repeats a frame.
    const std::string before = "abcdefghijklmnopqrstuvwxyz0123456789";
    struct Case {
        SDL_Keycode sym;
        const char* text;
    };
    for (const Case& held : {Case{SDLK_BACKSPACE, nullptr}, Case{SDLK_x, "x"}}) {
        const std::string name = SDL_GetKeyName(held.sym);
        consoleVisible = false;
        ui().console.toggle();
        ui().console.toggle();
        ui().console.input[0] = 0;
        drawFrames(2);
        typeIntoConsole("\t" + before, before);
        ASSERT_STREQ(ui().console.input, before.c_str()) << name;

        const int repeats = 30, perFrame = 3;
        const Uint32 pressed = SDL_GetTicks();
        pushHeld(held.sym, held.text, false, pressed);
        for (int i = 1; i <= repeats; i++) {
            pushHeld(held.sym, held.text, true, pressed + 500 + 40 * Uint32(i - 1));
            if (i % perFrame == 0) {
                EXPECT_FALSE(pumpCloses());
                drawFrames(1);
            }
        }
        pushAt(keyEvent(SDL_KEYUP, held.sym), pressed + 500 + 40 * repeats);
        EXPECT_FALSE(pumpCloses());
        drawFrames(4);
        const std::string released = ui().console.input;
        drawFrames(40);
        EXPECT_EQ(ui().console.input, released) << name << " acted after its release";

        // It acted while held, once at most for each press and repeat.
        const size_t acted = held.text ? released.size() - before.size() : before.size() - released.size();
        EXPECT_GE(acted, 2u) << name << ": " << released;
        EXPECT_LE(acted, size_t(repeats + 1)) << name << ": " << released;
        if (held.text) EXPECT_EQ(released, before + std::string(acted, 'x'));
        else EXPECT_EQ(released, before.substr(0, released.size()));

        // What is typed next follows it.
        typeIntoConsole("ok", released + "ok");
        EXPECT_EQ(ui().console.input, released + "ok") << name;
        typeIntoConsole("\n", "");
    }
}

TEST_F(InterfaceInput, KeyPressedAgainWithinMillisecondsIsKeptWhenReleased)
{
    // SDL drops the release between two presses of a key 2 ms apart and
    // calls the second a repeat; behind other keys it still waits when the
    // key's next releases come.
    ui().console.toggle();
    ui().console.toggle();
    drawFrames(2);
    typeIntoConsole("\tab", "ab");
    for (const auto& key : keysOf("cd")) key();
    const Uint32 pressed = SDL_GetTicks();
    pushHeld(SDLK_e, "e", false, pressed);
    pushHeld(SDLK_e, "e", true, pressed + 1);
    pushAt(keyEvent(SDL_KEYUP, SDLK_e), pressed + 1);
    // Pressed once more while those still wait.
    pushHeld(SDLK_e, "e", false, pressed + 30);
    pushAt(keyEvent(SDL_KEYUP, SDLK_e), pressed + 40);
    typeIntoConsole("f", "abcdeeef");
    EXPECT_STREQ(ui().console.input, "abcdeeef");
}

TEST_F(InterfaceInput, KeysFasterThanFramesOutsideTheConsoleReachTheApplication)
{
    for (const auto& key : keysOf("ab")) key();
    pushKey(SDLK_UP, nullptr);
    EXPECT_FALSE(pumpCloses());
    EXPECT_TRUE(app.keysPressed['A'] && app.keysPressed['B'] && app.keysPressed[38]);
    drawFrames(3);
    EXPECT_FALSE(ui().console.panesShown);
    pushEscape();
    EXPECT_TRUE(pumpCloses());
}

}  // namespace
