#pragma once
// Models drawn with client vertex arrays, from buffer objects once uploaded.
#include "assets/Model.h"

class OpenGLBatch : public Batch {
public:
    // Copies the data into ARB buffer objects, else an ATI object buffer,
    // else leaves it in client memory. Always true.
    bool upload();
    void draw();

    uint32_t vertexBuffer = 0;  // ARB buffer or ATI object buffer
    uint32_t indexBuffer = 0;   // ARB buffer only
};

class OpenGLModel : public Model {
public:
    Batch* createBatch() override;
    void draw();
};
