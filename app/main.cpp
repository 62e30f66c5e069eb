// The screensaver program: one application object, built before main runs,
// with the Dear ImGui views of its windowed interface.
#include <cstdio>
#include <cstdlib>

#include "chess/app/ChessApp.h"
#include "framework/CommandLine.h"
#include "ui/imgui/ImGuiView.h"

namespace {

ChessApp application;

}  // namespace

int main(int argc, char** argv)
{
    application.setInterfaceViews(makeImGuiView);
    LaunchRequest request = parseLaunch(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    switch (request.kind) {
    case LaunchRequest::HELP:
        std::fputs(launchHelp(), stdout);
        return 0;
    case LaunchRequest::BAD:
        std::fprintf(stderr, "zorva-chess: %s\n%s", request.error.getText(), launchHelp());
        return 2;
    case LaunchRequest::HOSTED:
        if (!application.InitHosted(request.hostWindow, request.showFps, request.frameDelay)) return application.getExitCode();
        break;
    case LaunchRequest::SWITCHES:
        if (!application.InitInstance(request.commandLine.getText())) return application.getExitCode();
        break;
    }
    // SDL stays up to the end: unloading the GL driver would hide its
    // allocations from the leak checker's library suppressions.
    return application.Run();
}
