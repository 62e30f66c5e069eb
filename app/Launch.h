#pragma once
// What the program's start does the platform's way: each platform's
// Launch.cpp (app/linux, app/win32) defines these.
#include <string>

#include "framework/CommandLine.h"
#include "ui/InterfaceView.h"

class BaseApp;

// The views of the windowed interface.
InterfaceViewFactory platformInterfaceViews();
// Where the settings are kept, as --help names it.
std::string settingsPlace();
// The command line as the platform's screensaver host means it.
LaunchRequest readLaunch(int argc, char** argv);
// Starts a preview run (LaunchRequest::PREVIEW) of app; false when the
// run ends at once.
bool startPreview(BaseApp& app, const LaunchRequest& request);
