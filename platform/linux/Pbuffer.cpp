// GLX has no render-to-texture: no pbuffers here (render targets are framebuffer objects).
#include "platform/Pbuffer.h"

bool pbuffersAvailable() { return false; }
Pbuffer* createPbuffer(const PbufferRequest&) { return nullptr; }
void destroyPbuffer(Pbuffer*) {}
bool makePbufferCurrent(Pbuffer*) { return false; }
bool bindPbufferImage(Pbuffer*) { return false; }
bool releasePbufferImage(Pbuffer*) { return false; }
bool pbufferLost(Pbuffer*) { return true; }
bool setPbufferCubeFace(Pbuffer*, int) { return false; }
