// Camera input: free flight in a window, the screensaver's ending in fullscreen.
#include "framework/BaseApp.h"
#include "framework/MainWindow.h"

namespace {

// Mouse motion in fullscreen, accumulated for the whole run.
float fullscreenMouseMotion = 0;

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
    // Releases are recorded too, since updateControls moves the eye for as long as the flag stays
    // set; only presses go on to the actions below.
    keys[virtualKey & 255] = down;
    if (!down) return;
    // These two keys are tested before the fullscreen case, so they do their work without ending
    // the screensaver.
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
    // Playback returns before the flight code, so held keys do not move the eye during a demo.
    if (demo.demoPlaying) {
        playDemoFrame();
        return;
    }

    // The eye's right, up and forward directions: rows 0, 1 and 2 of the view.
    vec3 right = {view[0], view[4], view[8]};
    vec3 up = {view[1], view[5], view[9]};
    vec3 forward = {view[2], view[6], view[10]};
    // The same mask as in onKey, so a binding finds the slot its key was stored in.
    auto held = [this](int binding) { return keys[binding & 255]; };

    vec3 d = {0, 0, 0};
    if (held(bindings.leftKey)) d -= right;
    if (held(bindings.rightKey)) d += right;
    if (held(bindings.backwardsKey)) d -= forward;
    if (held(bindings.forwardsKey)) d += forward;
    if (held(bindings.downKey)) d -= up;
    if (held(bindings.upKey)) d += up;

    if (held(bindings.resetKey)) resetCamera();

    float squared = lengthSquared(d);
    // Forwards and right together have length 1.41; scaling to 1 keeps diagonal flight no faster
    // than straight flight. Opposite keys cancel to zero, which has no direction to scale.
    if (squared != 0) d *= rsqrt(squared);
    setCameraPosition(cameraPosition + d * (moveSpeed * frameTime));
}
