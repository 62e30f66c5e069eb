// The screensaver program: one application object, built before main runs,
// with the platform's views of its windowed interface (Win32 on Windows,
// Dear ImGui elsewhere).
#include <cstdio>
#include <cstdlib>

#include "chess/app/ChessApp.h"
#include "framework/CommandLine.h"
#ifdef _WIN32
#include "ui/win32/Win32View.h"
#else
#include "ui/imgui/ImGuiView.h"
#endif

namespace {

ChessApp application;

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    application.setInterfaceViews(makeWin32View);
    const char* xscreensaverWindow = nullptr;
#else
    application.setInterfaceViews(makeImGuiView);
    const char* xscreensaverWindow = std::getenv("XSCREENSAVER_WINDOW");
#endif
    LaunchRequest request = parseLaunch(argc, argv, xscreensaverWindow);
    switch (request.kind) {
    case LaunchRequest::HELP:
        std::fputs(launchHelp(), stdout);
        return 0;
    case LaunchRequest::BAD:
        std::fprintf(stderr, "zorva-chess: %s\n%s", request.error.getText(), launchHelp());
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
        break;
    }
    // The platform stays up to the end: unloading the GL driver would hide its
    // allocations from the leak checker's library suppressions.
    return application.Run();
}
