#pragma once
// What the application asks of the window's pixel format, in bits.
struct PixelFormatRequest {
    int redBits;
    int greenBits;
    int blueBits;
    int alphaBits;
    int depthBits;
    int stencilBits;
};
