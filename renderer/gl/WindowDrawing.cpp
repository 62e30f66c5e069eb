// Drawing into the window beside the renderer's cache: viewport and text quads.
#include "renderer/gl/WindowDrawing.h"

#include <GL/gl.h>

// Issues immediate GL calls that set the viewport and draw text as one textured quad per
// character, with the texture chosen by the caller.
void setWindowViewport(int width, int height) { glViewport(0, 0, width, height); }

void drawTextQuads(const char* text, float x, float y, float charWidth, float charHeight)
{
    const float cell = 0.0625f;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is 1 and top is 0, which puts y = 0 at the upper edge.
    glOrtho(0, 1, 1, 0, -1, 100);
    glBegin(GL_QUADS);
    float cx = x, cy = y;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; c++) {
        if (*c == '\n') {
            cy += charHeight;
            cx = x;
            continue;
        }
        // 'A' is 65: column 1, row 4, so s = 0.0625 and t = 0.25. Unsigned characters keep codes
        // above 127 from giving negative cells.
        const float s = float(*c % 16) * cell;
        const float t = float(*c / 16) * cell;
        glTexCoord2f(s, t);
        glVertex2f(cx, cy);
        glTexCoord2f(s + cell, t);
        glVertex2f(cx + charWidth, cy);
        glTexCoord2f(s + cell, t + cell);
        glVertex2f(cx + charWidth, cy + charHeight);
        glTexCoord2f(s, t + cell);
        glVertex2f(cx, cy + charHeight);
        cx += charWidth;
    }
    glEnd();
}
