// The menu commands of the main window.
#include <cstdio>

#include "framework/BaseApp.h"
#include "platform/RegistryKey.h"
#include "renderer/Renderer.h"
#include "ui/DisplayModeList.h"
#include "ui/MainMenu.h"
#include "ui/MainWindow.h"
#include "ui/UserInterface.h"

namespace {

// A failure to write leaves the setting changed in memory only.
void writeSetting(const char* name, uint32_t value)
{
    RegistryKey key;
    if (key.create(SETTINGS_KEY) == REGISTRY_OK) key.setDword(name, value);
}

void setCheck(MainWindow& window, int id, bool checked)
{
    if (window.ui) window.ui->menu.checkItem(id, checked);
}

// setting refers to the window's own member, so the value in memory, the stored 0 or 1 and the
// check mark change together.
void flipSetting(MainWindow& window, int id, bool& setting, const char* name)
{
    setting = !setting;
    writeSetting(name, setting);
    setCheck(window, id, setting);
}

// The mode is recorded before the close is queued, so it is already in place when onClose runs
// from the event pump.
void restartInSameMode(MainWindow& window)
{
    window.app->restartMode = window.fullscreen ? RESTART_FULLSCREEN : RESTART_WINDOWED;
    window.postClose();
}

// Stores the mode as the next fullscreen resolution, with its per-resolution
// refresh rate when one is stored, and moves the check mark.
void chooseResolution(MainWindow& window, int id)
{
    int index = id - ID_FIRST_RESOLUTION;
    // The id range can be longer than the mode list, and a window may have no list. onCommand has
    // already ruled out a negative index.
    if (!window.displayModes || index >= window.displayModes->getModeCount()) return;
    const DisplayMode& mode = window.displayModes->getMode(index);

    RegistryKey key;
    if (key.create(SETTINGS_KEY) == REGISTRY_OK) {
        key.setDword("Width", uint32_t(mode.width));
        key.setDword("Height", uint32_t(mode.height));
        char name[64];
        std::snprintf(name, sizeof name, "RefreshRate_%dx%d", mode.width, mode.height);
        // Starts as the mode's own rate; a stored value, under a name such as
        // RefreshRate_1024x768, takes its place.
        uint32_t rate = uint32_t(mode.refreshRate);
        key.readDword(name, rate);
        key.setDword("RefreshRate", rate);
        key.close();
    }

    // A negative id means no resolution is checked yet. Clearing the old mark before setting the
    // new one keeps the mark when the same resolution is chosen again.
    if (window.checkedResolutionId >= 0) setCheck(window, window.checkedResolutionId, false);
    setCheck(window, id, true);
    window.checkedResolutionId = id;
}

void setMultisampleLevel(MainWindow& window, int id)
{
    // Relies on the ids being consecutive: ID_FSAA_DISABLED gives level 0, the next id 2, and the
    // one three past it 6.
    window.fsaaLevel = (id - ID_FSAA_DISABLED) * 2;
    writeSetting("FSAALevel", uint32_t(window.fsaaLevel));
    // Unlike vsync, the level is not passed to the running renderer; it is stored and a restart is
    // requested.
    restartInSameMode(window);
}

} // namespace

void MainWindow::onCommand(int id)
{
    // May be null, so the cases that use it test it first; the setting is still flipped and stored
    // then.
    Renderer* renderer = app->renderer;
    switch (id) {
    case ID_EXIT:
        postClose();
        break;
    case ID_RESTART_GRAPHICS:
        restartInSameMode(*this);
        break;
    case ID_TOGGLE_CONSOLE:
        toggleConsole();
        break;
    case ID_FULLSCREEN:
        app->restartMode = RESTART_FULLSCREEN;
        postClose();
        break;
    case ID_CONFIGURE_CONTROLS:
        if (ui) ui->controls.open();
        break;
    case ID_INVERT_MOUSE:
        flipSetting(*this, id, invertMouse, "InvertMouse");
        break;
    case ID_VSYNC:
        flipSetting(*this, id, vsync, "VSync");
        // Applied to the running renderer at once, without a restart.
        if (renderer) renderer->setSwapInterval(vsync);
        break;
    case ID_ANISOTROPIC:
        flipSetting(*this, id, anisotropic, "Anisotropic");
        if (renderer)
            for (int texture = renderer->nextTexture(-1); texture != -1; texture = renderer->nextTexture(texture))
                renderer->setAnisotropic(texture, anisotropic);
        break;
    case ID_SHOW_DEBUG_INFO:
        flipSetting(*this, id, showDebugInfo, "ShowDebugInfo");
        // The application holds the live flag; the window's copy is what gets flipped and stored.
        app->showDebugInfo = showDebugInfo;
        break;
    case ID_ABOUT:
        if (ui) ui->aboutOpen = true;
        break;
    default:
        if (id >= ID_FIRST_RESOLUTION && id <= ID_LAST_RESOLUTION) chooseResolution(*this, id);
        else if (id >= ID_FSAA_DISABLED && id <= ID_FSAA_6X) setMultisampleLevel(*this, id);
        break;
    }
}
