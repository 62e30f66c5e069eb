#pragma once
// Off-screen GL surfaces whose colour buffer binds as a texture (WGL's
// pbuffers with render-to-texture), each with a context of its own that
// shares the textures, programs and display lists of the context current at
// its creation. Windows only: elsewhere none can be made.

struct Pbuffer;

struct PbufferRequest {
    int width;
    int height;
    int channelBits;     // per colour channel (red, green, blue; no alpha channel)
    bool floatChannels;  // WGL_TYPE_RGBA_FLOAT_ATI rather than WGL_TYPE_RGBA_ARB
    bool cube;
    bool mipmaps;
};

// Whether pbuffers bindable as textures can be made for the current context.
bool pbuffersAvailable();
// With the window's context current; nullptr when no pixel format or pbuffer can be had.
Pbuffer* createPbuffer(const PbufferRequest& request);
void destroyPbuffer(Pbuffer* pbuffer);
// Directs GL drawing into the pbuffer.
bool makePbufferCurrent(Pbuffer* pbuffer);
// Attaches the colour buffer to the texture bound on the active unit, and detaches it.
bool bindPbufferImage(Pbuffer* pbuffer);
bool releasePbufferImage(Pbuffer* pbuffer);
// Whether the contents were lost (a failed query counts as lost).
bool pbufferLost(Pbuffer* pbuffer);
// Chooses the cube face drawn into, 0..5.
bool setPbufferCubeFace(Pbuffer* pbuffer, int face);
