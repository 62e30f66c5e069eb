// The menu commands of the main window.
#include <cstdio>

#include "framework/BaseApp.h"
#include "framework/MainWindow.h"
#include "framework/Settings.h"
#include "platform/RegistryKey.h"
#include "renderer/Renderer.h"
#include "ui/DisplayModeList.h"
#include "ui/MainMenu.h"
#include "ui/UserInterface.h"

void MainWindow::setCheck(int id, bool checked)
{
    if (ui) ui->menu.checkItem(id, checked);
}

// A failure to write leaves the setting changed in memory only.
void MainWindow::flipSetting(int id, bool& setting, const char* name)
{
    setting = !setting;
    storeSetting(name, setting);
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
    int index = id - ID_FIRST_RESOLUTION;
    if (!displayModes || index >= displayModes->getModeCount()) return;
    const DisplayMode& mode = displayModes->getMode(index);

    RegistryKey key;
    if (key.create(SETTINGS_KEY) == REGISTRY_OK) {
        key.setDword("Width", uint32_t(mode.width));
        key.setDword("Height", uint32_t(mode.height));
        char name[64];
        std::snprintf(name, sizeof name, "RefreshRate_%dx%d", mode.width, mode.height);
        uint32_t rate = uint32_t(mode.refreshRate);
        key.readDword(name, rate);
        key.setDword("RefreshRate", rate);
        key.close();
    }

    if (checkedResolutionId >= 0) setCheck(checkedResolutionId, false);
    setCheck(id, true);
    checkedResolutionId = id;
}

void MainWindow::setMultisampleLevel(int id)
{
    preferences.fsaaLevel = (id - ID_FSAA_DISABLED) * 2;
    storeSetting("FSAALevel", uint32_t(preferences.fsaaLevel));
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
        flipSetting(id, preferences.invertMouse, "InvertMouse");
        break;
    case ID_VSYNC:
        flipSetting(id, preferences.vsync, "VSync");
        if (renderer) renderer->setSwapInterval(preferences.vsync);
        break;
    case ID_ANISOTROPIC:
        flipSetting(id, preferences.anisotropic, "Anisotropic");
        if (renderer)
            for (int texture = renderer->nextTexture(-1); texture != -1; texture = renderer->nextTexture(texture))
                renderer->setAnisotropic(texture, preferences.anisotropic);
        break;
    case ID_SHOW_DEBUG_INFO:
        flipSetting(id, app->showDebugInfo, "ShowDebugInfo");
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
