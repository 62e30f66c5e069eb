#pragma once
// Drawing into the window beside the renderer's cache: the viewport and
// the text overlay's quads.

void setWindowViewport(int width, int height);

// text in 16 x 16 character cells of the bound font texture, from x, y in a
// space of 0..1 whose y grows downwards; '\n' starts a line below at x. It
// leaves the projection matrix current.
void drawTextQuads(const char* text, float x, float y, float charWidth, float charHeight);
