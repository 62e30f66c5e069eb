// Menu commands and the controls dialog on a real windowed main window,
// against a settings file in a temporary directory.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/BaseApp.h"
#include "platform/EventPump.h"
#include "platform/NativeWindow.h"
#include "platform/RegistryKey.h"
#include "renderer/Anisotropy.h"
#include "renderer/gl/GLExtensions.h"
#include "renderer/Renderer.h"
#include "support/ListedDisplay.h"
#include "support/TempDir.h"
#include "ui/ConsoleView.h"
#include "ui/DisplayModeList.h"
#include "ui/KeyNameTable.h"
#include "ui/MainMenu.h"
#include "ui/imgui/ImGuiView.h"
#include "framework/MainWindow.h"
#include "ui/UserInterface.h"

namespace {

// Drives a real main window through its command handler and checks that each choice shows where it
// should: in the preferences, the stored settings, the menu and the GL state. The base fixture
// points the settings at a temporary folder and owns one app; openWindow() closes any earlier
// window first, so whatever store() wrote before it is what the new window reads. Commands that
// end the window set the restart mode at once, while the close itself arrives through the event
// queue, which pumpCloses() runs. Derived fixtures add a fixed list of display modes and helpers
// for the controls dialog.
class TestApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest& request) override
    {
        request = {8, 8, 8, 8, 24, 0};
    }
};

class WindowTest : public ::testing::Test {
protected:
    // The derived fixtures inherit this, so it runs once for each of the three suites and
    // initVideoAndEvents() has to accept repeated calls.
    static void SetUpTestSuite() { ASSERT_TRUE(initVideoAndEvents()) << "no display"; }

    void SetUp() override
    {
        // The final 1 overwrites the value an earlier test set, which named that test's own
        // folder. This has to come before any store() or openWindow().
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
        // The flag outlives both window and test, so a test that left the console open would
        // otherwise change how the next one starts.
        consoleVisible = false;
        app.setInterfaceViews(makeImGuiView);
    }

    // Runs while the fixture's members still exist, so the window goes before the app and the
    // settings folder do.
    void TearDown() override { closeWindow(); }

    // The returned reference is good only until the next openWindow() or closeWindow(). Tests read
    // GL state directly after this call, so they rely on the new window's context being current.
    MainWindow& openWindow(int request = RESTART_WINDOWED)
    {
        closeWindow();
        app.openMainWindow(request);
        return *app.getMainWindow();
    }

    // Handles the three states a test can leave: no window, a window whose events already
    // destroyed it, and one still open. onClose() runs only for the last, but closeMainWindow() is
    // needed for both of the others too, since a destroyed window's object still exists.
    void closeWindow()
    {
        if (!app.getMainWindow()) return;
        if (!app.getMainWindow()->isDestroyed()) app.getMainWindow()->onClose();
        app.closeMainWindow();
    }

    // Runs the queued events; true when they closed the window. pumpEvent's
    // false may end one round of polling left open earlier, not the queue.
    bool pumpCloses()
    {
        // The limit of 100 keeps a steady stream of events from hanging the test. A close does not
        // end the loop; the rest of the queue is run as well.
        for (int i = 0; i < 100 && eventWaiting(); i++) pumpEvent(app.getMainWindow());
        return app.getMainWindow()->isDestroyed();
    }

    // A failed ASSERT returns only from this helper, so the test goes on and fails later on the
    // missing value.
    static void store(const char* name, uint32_t value)
    {
        RegistryKey key;
        ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
        ASSERT_EQ(key.setDword(name, value), REGISTRY_OK);
    }

    static bool stored(const char* name, uint32_t& value)
    {
        RegistryKey key;
        return key.open(SETTINGS_KEY) == REGISTRY_OK && key.readDword(name, value) == REGISTRY_OK;
    }

    // A failed read leaves the fallback in place, which relies on readDword() not touching value
    // when it fails. Tests that expect 0 or 1 pass 99, so a setting that was never written cannot
    // pass for a stored 0.
    static uint32_t storedOr(const char* name, uint32_t fallback)
    {
        uint32_t value = fallback;
        stored(name, value);
        return value;
    }

    // Declared before app, so it is destroyed after it and the folder outlasts the app.
    TempDir dir;
    TestApp app;
};

// The settings folder starts empty, so the first press expecting true also proves that each switch
// is off by default. The second press proves the way back.
TEST_F(WindowTest, SwitchesFlipWriteAndCheck)
{
    MainWindow& window = openWindow();
    ASSERT_NE(window.getUserInterface(), nullptr);
    const WindowPreferences& preferences = window.getPreferences();
    struct Case {
        int id;
        const char* name;
        // Points into the live preferences or the app, so each read after a command sees the
        // current value. The window must stay open as long as the table is used.
        const bool* field;
    } cases[] = {
        {ID_INVERT_MOUSE, "InvertMouse", &preferences.invertMouse},
        {ID_VSYNC, "VSync", &preferences.vsync},
        {ID_ANISOTROPIC, "Anisotropic", &preferences.anisotropic},
        {ID_SHOW_DEBUG_INFO, "ShowDebugInfo", &app.showDebugInfo},
    };
    for (const Case& c : cases) {
        for (bool expected : {true, false}) {
            window.onCommand(c.id);
            EXPECT_EQ(*c.field, expected) << c.name;
            EXPECT_EQ(storedOr(c.name, 99), expected ? 1u : 0u) << c.name;
            EXPECT_EQ(window.getUserInterface()->menu.isChecked(c.id), expected) << c.name;
        }
    }
    // A third press leaves the switch on. The checks after it show that none of these commands
    // asked for a restart or queued a close.
    window.onCommand(ID_SHOW_DEBUG_INFO);
    EXPECT_TRUE(app.showDebugInfo);
    EXPECT_EQ(app.getRestartMode(), RESTART_NONE);
    EXPECT_FALSE(pumpCloses());
}

TEST_F(WindowTest, StoredSettingsCheckTheNewMenu)
{
    store("VSync", 1);
    // A stored value other than 0 or 1 still has to count as on.
    store("Anisotropic", 7);
    store("FSAALevel", 2);
    MainWindow& window = openWindow();
    const Menu& menu = window.getUserInterface()->menu;
    EXPECT_TRUE(menu.isChecked(ID_VSYNC));
    EXPECT_TRUE(menu.isChecked(ID_ANISOTROPIC));
    EXPECT_FALSE(menu.isChecked(ID_INVERT_MOUSE));
    EXPECT_FALSE(menu.isChecked(ID_FSAA_DISABLED));
    EXPECT_TRUE(menu.isChecked(ID_FSAA_2X));
    // Every command of the menu is there, in its popup.
    for (int id : {100, 101, 102, 200, 300, 301, 302, 303, 304, 305, 306, 307, 308, 400})
        EXPECT_GE(menu.findItem(id), 0) << id;
}

// The result starts at 0, so a query that writes nothing cannot be mistaken for the 1 that means
// no anisotropy. Texture 0 is bound again afterwards.
float maxAnisotropy(const Renderer& renderer, int texture)
{
    GLfloat value = 0;
    glBindTexture(GL_TEXTURE_2D, renderer.getTexture(texture).name);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

// Sets a texture's anisotropy behind the renderer, so that a later change by it shows.
void presetAnisotropy(const Renderer& renderer, int texture, GLfloat value)
{
    glBindTexture(GL_TEXTURE_2D, renderer.getTexture(texture).name);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, value);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(WindowTest, AnisotropicReachesEveryTexture)
{
    MainWindow& window = openWindow();
    ASSERT_NE(app.renderer, nullptr);
    if (!strstr(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_EXT_texture_filter_anisotropic"))
        GTEST_SKIP() << "SKIPPED: no anisotropic filtering";
    GLfloat maximum = 0;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maximum);
    // The driver's name takes part in this, so the usable value may be lower than the reported
    // maximum. With a maximum of 16 and a usable value of 16, textures start at 1 and must reach
    // 16; with a usable value of 1 they start at 16 and must drop to 1.
    const GLfloat on = usableAnisotropy(maximum, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Each texture starts where the command must move it from: 1 below a value
    // above 1, the driver's maximum where the value is 1 (anisotropy off).
    const GLfloat start = on > 1 ? 1 : maximum;
    // Two textures, so that a command reaching only one of them fails.
    int textures[] = {app.renderer->addFalloffTexture(16, 0), app.renderer->addFalloffTexture(8, 0)};
    bool before = app.renderer->useAnisotropic;
    for (int texture : textures) presetAnisotropy(*app.renderer, texture, start);
    window.onCommand(ID_ANISOTROPIC);
    for (int texture : textures) EXPECT_EQ(maxAnisotropy(*app.renderer, texture), on) << texture;
    // Textures made later follow the window's first setting.
    EXPECT_EQ(app.renderer->useAnisotropic, before);
    // Set to the maximum again because the first command may have left 1, and then the second
    // press would pass without writing anything.
    for (int texture : textures) presetAnisotropy(*app.renderer, texture, maximum);
    window.onCommand(ID_ANISOTROPIC);
    for (int texture : textures) EXPECT_EQ(maxAnisotropy(*app.renderer, texture), 1.0f) << texture;
}

TEST_F(WindowTest, CommandsThatCloseTheWindow)
{
    struct Case {
        int id;
        int restart;
        int fsaa;  // stored FSAALevel afterwards, -1 none
    } cases[] = {
        {ID_EXIT, RESTART_NONE, -1},
        {ID_RESTART_GRAPHICS, RESTART_WINDOWED, -1},
        {ID_FULLSCREEN, RESTART_FULLSCREEN, -1},
        {ID_FSAA_DISABLED, RESTART_WINDOWED, 0},
        {ID_FSAA_2X, RESTART_WINDOWED, 2},
        {ID_FSAA_4X, RESTART_WINDOWED, 4},
        {ID_FSAA_6X, RESTART_WINDOWED, 6},
    };
    // The cases share one settings folder, so a stored level carries over into the windows that
    // follow. The check before each command shows that opening a window clears the restart mode
    // left by the previous case.
    for (const Case& c : cases) {
        MainWindow& window = openWindow();
        EXPECT_EQ(app.getRestartMode(), RESTART_NONE);
        window.onCommand(c.id);
        EXPECT_EQ(app.getRestartMode(), c.restart) << c.id;
        EXPECT_TRUE(pumpCloses()) << c.id;
        if (c.fsaa >= 0) {
            // The preferences can still be read here: the events destroyed the window, but its
            // object stays until closeWindow() drops it.
            EXPECT_EQ(window.getPreferences().fsaaLevel, c.fsaa);
            EXPECT_EQ(storedOr("FSAALevel", 99), uint32_t(c.fsaa)) << c.id;
        }
    }
    // The new window's menu shows the new level.
    MainWindow& window = openWindow(app.getRestartMode());
    // The last case stored level 6, and the window just opened read it back.
    EXPECT_TRUE(window.getUserInterface()->menu.isChecked(ID_FSAA_6X));
    EXPECT_FALSE(window.getUserInterface()->menu.isChecked(ID_FSAA_DISABLED));
}

TEST_F(WindowTest, MultisampleLevelGivesAMultisampledContext)
{
    // Stored before opening, because the sample count is part of the window's pixel format and
    // cannot change on an existing context.
    store("FSAALevel", 4);
    openWindow();
    GLint buffers = 0, samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    if (buffers == 0) GTEST_SKIP() << "SKIPPED: the driver offers no multisampled window format";
    EXPECT_EQ(samples, 4);
}

// A level is offered when a window asked for it gets exactly that many
// samples; when it gets another count the console says so.
TEST_F(WindowTest, MultisampleLevelsTheDriverLacksAreGreyedAndTheFallbackSaid)
{
    for (int level : {2, 4, 6}) {
        store("FSAALevel", uint32_t(level));
        MainWindow& window = openWindow();
        GLint buffers = 0, samples = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
        glGetIntegerv(GL_SAMPLES, &samples);
        // The sample count matters only when there is a sample buffer; without one the window
        // counts as having 0 samples.
        int obtained = buffers ? samples : 0;
        std::printf("asked for %d samples, got %d\n", level, obtained);
        const Menu& menu = window.getUserInterface()->menu;
        // Levels 2, 4 and 6 give offsets 1, 2 and 3, so the menu ids must follow ID_FSAA_DISABLED
        // without gaps and in rising order.
        int id = ID_FSAA_DISABLED + level / 2;
        EXPECT_EQ(menu.isEnabled(id), obtained == level) << level;
        // The requested level stays checked even when it is greyed, so the menu shows the setting
        // and not what the driver gave.
        EXPECT_TRUE(menu.isChecked(id)) << level;
        EXPECT_TRUE(menu.isEnabled(ID_FSAA_DISABLED));
        std::string log = window.getUserInterface()->console.log.getText();
        std::string said = "Multisample FSAA " + std::to_string(level) + "x: the driver has no such format; ";
        // Asked for 6 and given 4, the line ends in "drawing with 4 samples."; given 0, it ends in
        // "drawing without multisampling."
        said += obtained ? "drawing with " + std::to_string(obtained) + " samples." : "drawing without multisampling.";
        // The whole log is compared, so opening a window must not write anything else to the
        // console.
        if (obtained == level) EXPECT_EQ(log, "") << level;
        else EXPECT_EQ(log, said) << level;
    }
}

TEST_F(WindowTest, ConsoleControlsAndAbout)
{
    MainWindow& window = openWindow();
    window.onCommand(ID_TOGGLE_CONSOLE);
    EXPECT_TRUE(consoleVisible);
    EXPECT_TRUE(window.getUserInterface()->console.panesShown);
    // Read before any frame is drawn, while the request is still pending.
    EXPECT_TRUE(window.getUserInterface()->console.focusRequested);
    window.onCommand(ID_TOGGLE_CONSOLE);
    EXPECT_FALSE(consoleVisible);
    EXPECT_FALSE(window.getUserInterface()->console.panesShown);

    window.onCommand(ID_CONFIGURE_CONTROLS);
    EXPECT_TRUE(window.getUserInterface()->controls.isOpen());
    window.onCommand(ID_ABOUT);
    EXPECT_TRUE(window.getUserInterface()->aboutOpen);
    // Opening the console, the controls or the about box must not queue a close.
    EXPECT_FALSE(pumpCloses());
}

// The GL state a scene may leave behind, read back.
std::vector<GLint> sceneState()
{
    std::vector<GLint> state;
    auto integer = [&](GLenum name) {
        // Four slots because GL_VIEWPORT returns four integers. Single values leave the rest at 0,
        // so each name takes the same room and two snapshots compare position by position: 8 names
        // of 4 values plus 9 flags make 41 entries.
        GLint value[4] = {};
        glGetIntegerv(name, value);
        state.insert(state.end(), value, value + 4);
    };
    // The texture binding belongs to the active unit, so the unit is recorded with it; a changed
    // unit would otherwise look like a changed binding.
    for (GLenum name : {GL_ACTIVE_TEXTURE_ARB, GL_CLIENT_ACTIVE_TEXTURE_ARB, GL_TEXTURE_BINDING_2D, GL_VIEWPORT,
                        GL_BLEND_SRC, GL_BLEND_DST, GL_MATRIX_MODE, GL_ARRAY_BUFFER_BINDING_ARB})
        integer(name);
    for (GLenum name : {GL_TEXTURE_2D, GL_TEXTURE_GEN_S, GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_ALPHA_TEST,
                        GL_FRAGMENT_PROGRAM_ARB, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY})
        state.push_back(glIsEnabled(name));
    return state;
}

// Shift pressed and released between two frames while the console's input
// line is drawn: the release reaches the interface after the frame that saw
// the press, never inside a frame.
TEST_F(WindowTest, AModifierTappedBetweenFramesKeepsTheConsoleDrawing)
{
    MainWindow& window = openWindow();
    window.toggleConsole();
    // Lets the console be drawn and settle before the key events arrive.
    for (int frame = 0; frame < 2; frame++) window.drawUserInterface();

    SDL_Event shift = {};
    shift.type = SDL_KEYDOWN;
    shift.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    shift.key.keysym.sym = SDLK_LSHIFT;
    // A hand-made event does not update SDL's own modifier state, so it is set to match before
    // each event is passed on.
    SDL_SetModState(KMOD_LSHIFT);
    window.onNativeEvent(&shift);
    shift.type = SDL_KEYUP;
    SDL_SetModState(KMOD_NONE);
    window.onNativeEvent(&shift);
    // The press and the held-back release need separate frames; the third runs with both
    // delivered.
    for (int frame = 0; frame < 3; frame++) window.drawUserInterface();
    EXPECT_TRUE(window.getUserInterface()->console.panesShown);
}

TEST_F(WindowTest, InterfaceFramesLeaveTheScenesState)
{
    // Console, controls dialog and about box are all open, and a command has been run, so the
    // frames below draw every part whose GL calls might leak.
    MainWindow& window = openWindow();
    window.toggleConsole();
    window.onCommand(ID_CONFIGURE_CONTROLS);
    window.onCommand(ID_ABOUT);
    std::snprintf(window.getUserInterface()->console.input, sizeof window.getUserInterface()->console.input, "help");
    window.getUserInterface()->console.runInputLine();

    // The calls below go through these extensions' function pointers, so the test stops here if
    // either is missing.
    ASSERT_TRUE(gl.ARB_multitexture && gl.ARB_vertex_buffer_object);
    GLuint texture, buffer;
    glGenTextures(1, &texture);
    gl.glGenBuffersARB(1, &buffer);
    // The values set from here on differ from GL's defaults, such as unit 1, the projection matrix
    // and an odd viewport. An interface that resets to defaults instead of restoring what it found
    // is therefore caught.
    gl.glActiveTextureARB(GL_TEXTURE1_ARB);
    gl.glClientActiveTextureARB(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_GEN_S);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_ALPHA_TEST);
    glBlendFunc(GL_ONE, GL_ONE);
    glMatrixMode(GL_PROJECTION);
    glViewport(3, 4, 50, 60);
    gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    if (gl.ARB_fragment_program) glEnable(GL_FRAGMENT_PROGRAM_ARB);
    // Clears errors raised by the setup, so that the check after the frames reports only the
    // interface's own.
    while (glGetError() != GL_NO_ERROR) {}
    std::vector<GLint> before = sceneState();

    for (int frame = 0; frame < 3; frame++) window.drawUserInterface();
    EXPECT_EQ(sceneState(), before);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    gl.glDeleteBuffersARB(1, &buffer);
    glDeleteTextures(1, &texture);
}

TEST_F(WindowTest, ConsoleStateSurvivesARestart)
{
    MainWindow& first = openWindow();
    first.toggleConsole();
    ASSERT_TRUE(consoleVisible);
    // Closes the first window, so the reference named first must not be used after this line.
    MainWindow& second = openWindow();
    // The flag is still true from the first window, yet the new one starts with its panes hidden.
    // One toggle therefore only turns the flag from true to false, and it takes a second to show
    // the panes.
    EXPECT_FALSE(second.getUserInterface()->console.panesShown);
    second.toggleConsole();  // only clears the flag
    EXPECT_FALSE(consoleVisible);
    EXPECT_FALSE(second.getUserInterface()->console.panesShown);
    second.toggleConsole();
    EXPECT_TRUE(second.getUserInterface()->console.panesShown);
}

// Replaces the real display's modes with three known ones. Their menu items are 201 to 203 in list
// order, and 1024 x 768, the resolution of a window opened on empty settings, is 202.
class ResolutionTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The list is swapped on an open window, so the menu has to be rebuilt in place. The base
        // SetUp() must come first, or the window would open on the wrong settings folder.
        openWindow().replaceDisplayModes(std::make_unique<DisplayModeList>(display));
    }

    // Destroyed before the base class's app, so the window whose mode list is built on it must
    // already be closed by then; TearDown() sees to that.
    ListedDisplay display{{{800, 600, 32, 60, 0}, {1024, 768, 32, 85, 0}, {1280, 1024, 32, 85, 0}}};
};

TEST_F(ResolutionTest, ItemsCarryTheWindowsResolution)
{
    MainWindow& window = *app.getMainWindow();
    const Menu& menu = window.getUserInterface()->menu;
    EXPECT_STREQ(menu.getEntry(menu.findItem(201)).text, "800 x 600");
    EXPECT_STREQ(menu.getEntry(menu.findItem(203)).text, "1280 x 1024");
    // One past the last of the three modes: no items may remain from the list that was replaced.
    EXPECT_EQ(menu.findItem(204), -1);
    EXPECT_EQ(window.getCheckedResolutionId(), 202);
    EXPECT_TRUE(menu.isChecked(202));
}

TEST_F(ResolutionTest, ChoiceStoresModeAndMovesTheCheck)
{
    MainWindow& window = *app.getMainWindow();
    const Menu& menu = window.getUserInterface()->menu;
    // Written after the window opened, so the rate has to be looked up when the mode is chosen.
    // The listed rate for this mode is 85; the stored 75 must win.
    store("RefreshRate_1280x1024", 75);

    window.onCommand(203);
    EXPECT_EQ(storedOr("Width", 0), 1280u);
    EXPECT_EQ(storedOr("Height", 0), 1024u);
    EXPECT_EQ(storedOr("RefreshRate", 0), 75u);
    EXPECT_FALSE(menu.isChecked(202));
    EXPECT_TRUE(menu.isChecked(203));
    EXPECT_EQ(window.getCheckedResolutionId(), 203);

    // A per-resolution value that does not fit 4 bytes counts as absent.
    {
        RegistryKey key;
        ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
        key.setString("RefreshRate_800x600", "hello");
    }
    window.onCommand(201);
    EXPECT_EQ(storedOr("Width", 0), 800u);
    // Falls back to the 60 that the mode list gives for 800 x 600.
    EXPECT_EQ(storedOr("RefreshRate", 0), 60u);
    EXPECT_TRUE(menu.isChecked(201));
    EXPECT_FALSE(menu.isChecked(203));

    // Choosing the checked item again must keep the check, not toggle it.
    window.onCommand(201);
    EXPECT_TRUE(menu.isChecked(201));
    // Nothing else changes until the next window.
    EXPECT_EQ(window.getPreferences().width, 1024);
    EXPECT_EQ(window.getPreferences().height, 768);
    EXPECT_EQ(window.getPreferences().refreshRate, 85);
    EXPECT_EQ(app.getRestartMode(), RESTART_NONE);
    EXPECT_FALSE(pumpCloses());
}

class ControlsTest : public WindowTest {
protected:
    // Each selection is an index into keyNameTable, or -1 for a key the table does not hold, which
    // appears here as an empty string.
    std::vector<std::string> shownNames(const ControlsDialog& dialog)
    {
        std::vector<std::string> names;
        for (int selected : dialog.selection) names.push_back(selected >= 0 ? keyNameTable[selected].name : "");
        return names;
    }

    // Returns the first match. A misspelt name gives -1, which the dialog treats as no choice, so
    // the test then fails on the unchanged binding.
    static int entryNamed(const char* name)
    {
        for (int i = 0; i < KEY_NAME_COUNT; i++)
            if (std::string(keyNameTable[i].name) == name) return i;
        return -1;
    }
};

TEST_F(ControlsTest, DefaultsShowTheirNames)
{
    ControlsDialog& dialog = openWindow().getUserInterface()->controls;
    EXPECT_TRUE(dialog.OnInitDialog());
    // The order here fixes the slot numbers the next tests use: 6 is the reset key, 7 the
    // screenshot key, 9 the console key and 10 the demo toggle.
    std::vector<std::string> expected = {"Left", "Right", "Up",  "Down", "Ctrl", "Shift",
                                         "Enter", "F9",   "Space", "Tab", "F"};
    EXPECT_EQ(shownNames(dialog), expected);
    EXPECT_EQ(dialog.mouseSpeedPosition, 5);
}

TEST_F(ControlsTest, OkCopiesChoicesBack)
{
    store("MouseSpeed", 50);
    MainWindow& window = openWindow();
    EXPECT_EQ(window.getPreferences().mouseSpeed, 10);  // read within the slider's range
    // Changed before open(), which is when the dialog copies the bindings into its selections.
    app.bindings.leftKey = app.bindings.rightKey = 65;  // two lists may share a key
    app.bindings.screenshotKey = 250;          // outside the table
    ControlsDialog& dialog = window.getUserInterface()->controls;
    dialog.open();
    EXPECT_EQ(dialog.mouseSpeedPosition, 10);
    EXPECT_EQ(shownNames(dialog)[0], "A");
    EXPECT_EQ(shownNames(dialog)[1], "A");
    EXPECT_EQ(dialog.selection[7], -1);

    // Traced through OnOK(), "Numpad 5" becomes key 101, "F12" 123 and "G" 71. Slot 7 stays at -1,
    // so its binding must keep 250 and not be overwritten by a lookup outside the table.
    dialog.selection[6] = entryNamed("Numpad 5");
    dialog.selection[9] = entryNamed("F12");
    dialog.selection[10] = entryNamed("G");
    dialog.OnOK();
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(app.bindings.resetKey, 101);
    EXPECT_EQ(app.bindings.consoleKey, 123);
    EXPECT_EQ(app.bindings.demoToggleKey, 71);
    EXPECT_EQ(app.bindings.screenshotKey, 250);
    EXPECT_EQ(app.bindings.leftKey, 65);
    EXPECT_EQ(app.bindings.forwardsKey, 38);
    EXPECT_EQ(window.getPreferences().mouseSpeed, 10);
}

TEST_F(ControlsTest, CancelChangesNothing)
{
    store("MouseSpeed", 0);
    MainWindow& window = openWindow();
    EXPECT_EQ(window.getPreferences().mouseSpeed, 1);  // read within the slider's range
    ControlsDialog& dialog = window.getUserInterface()->controls;
    dialog.open();
    EXPECT_EQ(dialog.mouseSpeedPosition, 1);
    // Points every list at entry 0, so a cancel that still copied anything back would change the
    // bindings checked below.
    for (int& selected : dialog.selection) selected = 0;
    dialog.mouseSpeedPosition = 7;
    // Leaves without OnOK(), the step that copies the selections and the slider back.
    dialog.close();
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(app.bindings.leftKey, 37);
    EXPECT_EQ(app.bindings.consoleKey, 9);
    EXPECT_EQ(window.getPreferences().mouseSpeed, 1);
}

} // namespace

namespace {

// Settings that cannot be saved: the console says so once, naming the file
// and the reason, and the change holds for the run.
TEST_F(WindowTest, UnsavableSettingsAreToldInTheConsoleOnce)
{
    // An ordinary file stands where the settings folder should go. No folder can be created
    // beneath it, so saving fails whatever rights the user running the test has.
    const std::string blocker = (dir.path() / "not-a-folder").string();
    std::FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);

    MainWindow& window = openWindow();
    testing::internal::CaptureStderr();
    window.onCommand(ID_VSYNC);
    // A second change fails to save as well; without it, the check for a single message would
    // prove nothing.
    window.onCommand(ID_INVERT_MOUSE);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(window.getPreferences().vsync);
    // The log is read only after frames have been drawn, and the second frame would expose a
    // message that is repeated on each one.
    window.drawUserInterface();
    window.drawUserInterface();
    const std::string log = window.getUserInterface()->console.log.getText();
    const std::string expected = "cannot save settings to " + blocker + "/Zorva/settings.reg: ";
    ASSERT_NE(log.find(expected), std::string::npos) << log;
    // The first and last match coincide only when there is exactly one. The ASSERT above is needed
    // because two failed searches would also compare equal.
    EXPECT_EQ(log.find(expected), log.rfind(expected)) << "told once: " << log;
}

// A settings file with nothing usable in it: the console says it was moved aside.
TEST_F(WindowTest, SettingsMovedAsideAreToldInTheConsole)
{
    const std::string folder = (dir.path() / "Zorva").string();
    std::filesystem::create_directories(folder);
    std::FILE* file = std::fopen((folder + "/settings.reg").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("not a registry export\n", file);
    std::fclose(file);

    MainWindow& window = openWindow();
    // Capturing starts after the window is open, so the message must come from the save that the
    // command triggers, not from reading the settings at startup.
    testing::internal::CaptureStderr();
    window.onCommand(ID_VSYNC);
    const std::string said = testing::internal::GetCapturedStderr();
    window.drawUserInterface();
    const std::string log = window.getUserInterface()->console.log.getText();
    const std::string expected = "settings file " + folder + "/settings.reg holds no usable settings: moved aside to " +
                                 folder + "/settings.reg.bad, and the defaults serve";
    EXPECT_NE(log.find(expected), std::string::npos) << log;
    EXPECT_NE(said.find(expected), std::string::npos) << said;
}

}  // namespace
