// The screensaver program: one application object, built before main runs,
// with the platform's views of its windowed interface (Win32 on Windows,
// Dear ImGui elsewhere).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chess/app/ChessApp.h"
#include "framework/CommandLine.h"
#include "platform/Paths.h"
#ifdef _WIN32
#include "ui/win32/Win32View.h"
#else
#include "platform/linux/SettingsFile.h"
#include "ui/imgui/ImGuiView.h"
#endif

namespace {

ChessApp application;

String helpText()
{
#ifdef _WIN32
    const std::string settings = "HKEY_CURRENT_USER\\Software\\Zorva";
#else
    const std::string settings = settingsPath();
#endif
    String data, userFiles;
    const bool dataFound = dataDirectory(data);
    const bool userFolder = userDataDirectory(userFiles);
    return launchHelp({settings.c_str(), dataFound ? data.getText() : nullptr, userFolder ? userFiles.getText() : nullptr});
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    application.setInterfaceViews(makeWin32View);
    const char* xscreensaverWindow = nullptr;
    // The host's switches keep their meaning: any other text runs fullscreen.
    const bool checkOptions = false;
#else
    application.setInterfaceViews(makeImGuiView);
    const char* xscreensaverWindow = std::getenv("XSCREENSAVER_WINDOW");
    const bool checkOptions = true;
#endif
    LaunchRequest request = parseLaunch(argc, argv, xscreensaverWindow, checkOptions);
    switch (request.kind) {
    case LaunchRequest::HELP:
        std::fputs(helpText().getText(), stdout);
        return 0;
    case LaunchRequest::VERSION:
        std::puts("zorva-chess " ZORVA_VERSION);
        return 0;
    case LaunchRequest::BAD:
        std::fprintf(stderr, "zorva-chess: %s\n%s", request.error.getText(), helpText().getText());
        return 2;
    case LaunchRequest::PREVIEW:
#ifdef _WIN32
        // A preview is paced as a hack is by default.
        if (!application.InitHosted(request.hostWindow, false, DEFAULT_FRAME_DELAY)) return application.getExitCode();
        break;
#else
        // Previews on Linux come through --window-id: "/p" ends at once.
        if (!application.InitInstance(request.commandLine.getText())) return application.getExitCode();
        break;
#endif
    case LaunchRequest::HOSTED:
        if (!application.InitHosted(request.hostWindow, request.showFps, request.frameDelay))
            return application.getExitCode();
        break;
    case LaunchRequest::SWITCHES:
        if (!application.InitInstance(request.commandLine.getText())) return application.getExitCode();
        application.showFps = request.showFps;
        if (request.frameDelayGiven) application.pauseBetweenFrames(double(request.frameDelay) / 1e6);
        break;
    }
    // The platform stays up to the end: unloading the GL driver would hide its
    // allocations from the leak checker's library suppressions.
    return application.Run();
}
