/*
 * Draws a test picture in unit coordinates, two coloured halves and a white square whose place
 * depends only on the inherited time, so no state is carried from one frame to the next.
 */
#include "app/PreviewApp.h"

#include <GL/gl.h>

#include <cmath>

#include "renderer/Renderer.h"

namespace {

// Emits four vertices and nothing else, so it must run between glBegin(GL_QUADS) and glEnd.
void fillRect(float left, float top, float right, float bottom)
{
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
}

}  // namespace

void PreviewApp::getPixelFormatRequest(PixelFormatRequest& request)
{
    request.redBits = request.greenBits = request.blueBits = request.alphaBits = 8;
    request.depthBits = 24;
}

bool PreviewApp::load()
{
    fontTexture = renderer->addTexture("Textures/font2.dds", TEX_NOMIPMAPS);
    return true;
}

bool PreviewApp::drawFrame()
{
    renderer->apply();  // no texture, no blending
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With y growing downwards, the square starts at (0.8, 0.5) at time 0 and circles clockwise.
    glOrtho(0, 1, 1, 0, -1, 1);

    // Warm upper half, cool lower half, and a white square circling the middle.
    glBegin(GL_QUADS);
    glColor3f(0.8f, 0.3f, 0.1f);
    fillRect(0, 0, 1, 0.5f);
    glColor3f(0.1f, 0.3f, 0.8f);
    fillRect(0, 0.5f, 1, 1);
    float x = 0.5f + 0.3f * std::cos(time), y = 0.5f + 0.3f * std::sin(time);
    glColor3f(1, 1, 1);
    fillRect(x - 0.05f, y - 0.05f, x + 0.05f, y + 0.05f);
    glEnd();
    // The current colour is GL state that outlasts this call, so it goes back to white.
    glColor3f(1, 1, 1);
    return true;
}
