// The screenshot hook: the window's picture as the next free numbered PNG on the desktop.
#include <cstdio>

#include "assets/Image.h"
#include "framework/BaseApp.h"
#include "platform/Paths.h"
#include "renderer/gl/GLDiagnostics.h"
#include "framework/MainWindow.h"

namespace {

// The first of ScreenShot00.png .. ScreenShot99.png in directory that does not open; false when all do.
bool nextFreeScreenshotName(const char* directory, char* path, size_t size)
{
    for (int n = 0; n < 100; n++) {
        int length = std::snprintf(path, size, "%s/ScreenShot%02d.png", directory, n);
        if (length < 0 || size_t(length) >= size) return false;
        FILE* file = std::fopen(path, "r");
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
    // Without a desktop (no home folder) the current folder serves.
    String directory;
    if (!desktopDirectory(directory)) directory.assign(".");
    char path[4096];
    if (!nextFreeScreenshotName(directory.getText(), path, sizeof(path))) {
        report("No screenshot: ScreenShot00.png to ScreenShot99.png all exist in " + directory);
        return;
    }

    int width, height;
    mainWindow->getClientSize(width, height);
    if (width <= 0 || height <= 0) return;
    if (!savePicture(path, width, height)) report(String() + "No screenshot: could not write " + path);
}
