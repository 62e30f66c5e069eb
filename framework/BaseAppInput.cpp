// Camera input: free flight in a window, the screensaver's ending in fullscreen.
#include "framework/BaseApp.h"
#include "framework/FreeFlight.h"
#include "framework/MainWindow.h"
#include "framework/ProcessState.h"

namespace {

float absolute(float v)
{
    return v < 0 ? -v : v;
}

}  // namespace

void BaseApp::resetCamera()
{
    cameraPosition = {0, 0, 0};
    cameraAngles = {0, 0, 0};
}

void BaseApp::setCameraPosition(const vec3& position)
{
    cameraPosition = position;
}

void BaseApp::onKey(int virtualKey, bool down)
{
    // The mask keeps the index inside both 256-entry arrays, so code 0x141 shares slot 0x41; the
    // comparisons below use the unmasked code.
    keys[virtualKey & 255] = down;
    if (!down) return;
    keysPressed[virtualKey & 255] = true;
    if (virtualKey == bindings.showFpsKey) {
        showFps = !showFps;
    } else if (virtualKey == bindings.screenshotKey) {
        screenshot();
    } else if (mainWindow && mainWindow->isFullscreen()) {
        mainWindow->postClose();
    }
}

void BaseApp::onMouseMove(float dPitch, float dYaw, float dRoll)
{
    if (mainWindow && mainWindow->isFullscreen()) {
        // Absolute values let opposite movements add up instead of cancelling: 0.04 one way and
        // 0.07 back make 0.11, past the limit.
        fullscreenMouseMotion += absolute(dPitch) + absolute(dYaw) + absolute(dRoll);
        if (fullscreenMouseMotion > 0.1f) mainWindow->postClose();
        return;
    }
    cameraAngles.pitch += dPitch;
    cameraAngles.yaw += dYaw;
    cameraAngles.roll += dRoll;
}

void BaseApp::updateControls()
{
    // The keys that act this frame: those held, and those tapped since the last.
    bool acting[256];
    // Taps are consumed before the demo check, so a key tapped during playback does not act once
    // playback has ended.
    for (int i = 0; i < 256; i++) {
        acting[i] = keys[i] || keysPressed[i];
        keysPressed[i] = false;
    }
    if (demo.demoPlaying) {
        playDemoFrame();
        return;
    }

    vec3 d = freeFlightDirection(view, acting, bindings);
    // The direction was taken from the view before this reset, so a movement key acting in the
    // same frame still shifts the eye away from the origin.
    if (acting[bindings.resetKey & 255]) resetCamera();
    setCameraPosition(cameraPosition + d * (moveSpeed * frameTime));
}
