// The screenshot hook: the window's picture as the next free numbered PNG on the desktop
// (or where the platform puts it without one).
#include <cstdio>

#include "assets/Image.h"
#include "framework/BaseApp.h"
#include "framework/MainWindow.h"
#include "platform/OpenFile.h"
#include "platform/PathJoin.h"
#include "platform/Paths.h"
#include "renderer/gl/GLDiagnostics.h"

namespace {

// The first of ScreenShot00.png .. ScreenShot99.png in directory that does not open; false when all do.
bool nextFreeScreenshotName(const char* directory, String& path)
{
    for (int n = 0; n < 100; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "ScreenShot%02d.png", n);
        path = joinPath(directory, name);
        FILE* file = openFile(path.getText(), "r");
        if (!file) return true;
        std::fclose(file);
    }
    return false;
}

}  // namespace

bool BaseApp::savePicture(const char* path, int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    unsigned char* topFirst = readFramePixels(width, height);
    if (!topFirst) return false;
    Image image;
    image.setPixels(topFirst, width, height, FORMAT_RGB8, true, false);
    return image.save(path, true, 75);
}

void BaseApp::screenshot()
{
    if (!mainWindow) return;
    // Without any folder for it the current one serves.
    String directory;
    bool onDesktop = false;
    if (!screenshotDirectory(directory, onDesktop)) directory.assign(".");
    String path;
    if (!nextFreeScreenshotName(directory.getText(), path)) {
        report("No screenshot: ScreenShot00.png to ScreenShot99.png all exist in " + directory);
        return;
    }

    int width, height;
    mainWindow->getClientSize(width, height);
    if (width <= 0 || height <= 0) return;
    if (!savePicture(path.getText(), width, height))
        report("No screenshot: could not write " + path);
    else if (!onDesktop)
        report("Screenshot saved as " + path + " (no desktop folder)");
}
