// The screensaver program: one application object, built before main runs,
// with the platform's views of its windowed interface (Win32 on Windows,
// Dear ImGui elsewhere) and started the platform's way (app/Launch.h).
#include <cstdio>
#include <string>

#include "app/Launch.h"
#include "chess/app/ChessApp.h"
#include "framework/CommandLine.h"
#include "platform/Paths.h"

namespace {

ChessApp application;

String helpText()
{
    const std::string settings = settingsPlace();
    String data, userFiles;
    const bool dataFound = dataDirectory(data);
    const bool userFolder = userDataDirectory(userFiles);
    return launchHelp({settings.c_str(), dataFound ? data.getText() : nullptr, userFolder ? userFiles.getText() : nullptr});
}

}  // namespace

int main(int argc, char** argv)
{
    application.setInterfaceViews(platformInterfaceViews());
    LaunchRequest request = readLaunch(argc, argv);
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
        if (!startPreview(application, request)) return application.getExitCode();
        break;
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
