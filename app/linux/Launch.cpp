// The program's start on Linux: the Dear ImGui views, the settings file,
// XScreenSaver's window and the options checked.
#include "app/Launch.h"

#include <cstdlib>

#include "framework/BaseApp.h"
#include "platform/linux/SettingsFile.h"
#include "ui/imgui/ImGuiView.h"

InterfaceViewFactory platformInterfaceViews()
{
    return makeImGuiView;
}

std::string settingsPlace()
{
    return settingsPath();
}

LaunchRequest readLaunch(int argc, char** argv)
{
    return parseLaunch(argc, argv, std::getenv("XSCREENSAVER_WINDOW"), true);
}

bool startPreview(BaseApp& app, const LaunchRequest& request)
{
    // Previews on Linux come through --window-id: "/p" ends at once.
    return app.InitInstance(request.commandLine.getText());
}
