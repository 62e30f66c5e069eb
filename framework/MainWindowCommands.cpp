// The menu commands of the main window.
#include "framework/BaseApp.h"
#include "framework/MainWindow.h"
#include "framework/Settings.h"
#include "renderer/Renderer.h"
#include "ui/DisplayModeList.h"
#include "ui/MainMenu.h"
#include "ui/UserInterface.h"

// Carries out the menu's commands. onCommand maps an id to an action, and a changed setting goes
// to memory, to the stored settings and to the menu's check mark. Commands that need a new window
// request a restart first and then post a close, so the window ends later from the event pump, not
// inside the command.
void MainWindow::setCheck(int id, bool checked)
{
    if (ui) ui->menu.checkItem(id, checked);
}

// A failure to write leaves the setting changed in memory only.
void MainWindow::flipSetting(int id, bool& setting, bool WindowPreferences::*stored)
{
    setting = !setting;
    storeMenuSetting(stored, setting);
    setCheck(id, setting);
}

void MainWindow::restartInSameMode()
{
    app->requestRestart(isFullscreen() ? RESTART_FULLSCREEN : RESTART_WINDOWED);
    postClose();
}

// Stores the mode as the next fullscreen resolution, with its per-resolution
// refresh rate when one is stored, and moves the check mark.
void MainWindow::chooseResolution(int id)
{
    // ID_FIRST_RESOLUTION gives mode 0. onCommand passes on a fixed id range, so ids beyond the
    // listed modes are dropped here.
    int index = id - ID_FIRST_RESOLUTION;
    if (!displayModes || index >= displayModes->getModeCount()) return;
    const DisplayMode& mode = displayModes->getMode(index);

    storeResolution(mode.width, mode.height, mode.refreshRate);

    // Clearing the old mark first keeps the mark when the same mode is chosen again; -1 means none
    // is marked yet.
    if (checkedResolutionId >= 0) setCheck(checkedResolutionId, false);
    setCheck(id, true);
    checkedResolutionId = id;
}

void MainWindow::setMultisampleLevel(int id)
{
    // Two ids past ID_FSAA_DISABLED gives 2 * 2 = level 4. It is stored before the restart because
    // the new window reads its preferences from the settings.
    preferences.fsaaLevel = (id - ID_FSAA_DISABLED) * 2;
    storeMenuSetting(&WindowPreferences::fsaaLevel, preferences.fsaaLevel);
    restartInSameMode();
}

void MainWindow::onCommand(int id)
{
    Renderer* renderer = app->renderer;
    switch (id) {
    case ID_EXIT:
        postClose();
        break;
    case ID_RESTART_GRAPHICS:
        restartInSameMode();
        break;
    case ID_TOGGLE_CONSOLE:
        toggleConsole();
        break;
    case ID_FULLSCREEN:
        app->requestRestart(RESTART_FULLSCREEN);
        postClose();
        break;
    case ID_CONFIGURE_CONTROLS:
        if (ui) ui->controls.open();
        break;
    case ID_INVERT_MOUSE:
        flipSetting(id, preferences.invertMouse, &WindowPreferences::invertMouse);
        break;
    case ID_VSYNC:
        flipSetting(id, preferences.vsync, &WindowPreferences::vsync);
        // The flip comes first, so this passes on the new value.
        if (renderer) renderer->setSwapInterval(preferences.vsync);
        break;
    case ID_ANISOTROPIC:
        flipSetting(id, preferences.anisotropic, &WindowPreferences::anisotropic);
        // Textures already loaded take the new value without a restart; -1 both starts and ends
        // the walk.
        if (renderer)
            for (int texture = renderer->nextTexture(-1); texture != -1; texture = renderer->nextTexture(texture))
                renderer->setAnisotropic(texture, preferences.anisotropic);
        break;
    case ID_SHOW_DEBUG_INFO:
        flipSetting(id, app->showDebugInfo, &WindowPreferences::showDebugInfo);
        break;
    case ID_ABOUT:
        if (ui) ui->aboutOpen = true;
        break;
    default:
        if (id >= ID_FIRST_RESOLUTION && id <= ID_LAST_RESOLUTION) chooseResolution(id);
        else if (id >= ID_FSAA_DISABLED && id <= ID_FSAA_6X) setMultisampleLevel(id);
        break;
    }
}
