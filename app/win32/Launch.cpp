// The program's start on Windows: the Win32 views, the registry key, and
// the host's switches as they are.
#include "app/Launch.h"

#include "framework/BaseApp.h"
#include "ui/win32/Win32View.h"

InterfaceViewFactory platformInterfaceViews()
{
    return makeWin32View;
}

std::string settingsPlace()
{
    return "HKEY_CURRENT_USER\\Software\\Zorva";
}

LaunchRequest readLaunch(int argc, char** argv)
{
    // The host's switches keep their meaning: any other text runs fullscreen.
    return parseLaunch(argc, argv, nullptr, false);
}

bool startPreview(BaseApp& app, const LaunchRequest& request)
{
    // A preview is paced as a hack is by default.
    return app.InitHosted(request.hostWindow, false, DEFAULT_FRAME_DELAY);
}
