// Display modes on Windows: EnumDisplaySettings, ChangeDisplaySettings.
#include "platform/Display.h"

#include <windows.h>

bool PlatformDisplay::getMode(int index, PlatformDisplayMode& mode)
{
    DEVMODEA record = {};
    record.dmSize = sizeof record;
    if (index < 0 || !EnumDisplaySettingsA(nullptr, DWORD(index), &record)) return false;
    // The record is enumerated again by its index when the mode is switched to.
    mode = {int(record.dmPelsWidth), int(record.dmPelsHeight), int(record.dmBitsPerPel),
            int(record.dmDisplayFrequency), unsigned(index)};
    return true;
}

bool PlatformDisplay::changeMode(const PlatformDisplayMode* mode)
{
    fullscreenWanted = mode != nullptr;
    if (mode) wanted = *mode;
    return apply();
}

bool PlatformDisplay::attachWindow(NativeWindow* newWindow)
{
    // Windows switches modes without a window: the switch is already made.
    window = newWindow;
    return true;
}

bool PlatformDisplay::apply()
{
    if (!fullscreenWanted) return ChangeDisplaySettingsA(nullptr, 0) == DISP_CHANGE_SUCCESSFUL;
    DEVMODEA record = {};
    record.dmSize = sizeof record;
    if (!EnumDisplaySettingsA(nullptr, DWORD(wanted.format), &record)) return false;
    return ChangeDisplaySettingsA(&record, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

int displayRefreshRate(NativeWindow*)
{
    DEVMODEA record = {};
    record.dmSize = sizeof record;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &record)) return 0;
    // 0 and 1 stand for the hardware's default rate.
    return record.dmDisplayFrequency > 1 ? int(record.dmDisplayFrequency) : 0;
}

bool desktopSize(int& width, int& height)
{
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
    return width > 0 && height > 0;
}
