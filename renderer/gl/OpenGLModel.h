#pragma once
// Models drawn with client vertex arrays, from buffer objects once uploaded.
#include "assets/Model.h"

class OpenGLBatch : public Batch {
public:
    // Copies the data into ARB buffer objects, else an ATI object buffer,
    // else leaves it in client memory (releasing what an earlier upload
    // made). Always true.
    bool upload();
    // Deletes the buffer objects; the data stays in client memory. Needs the
    // context the upload was made in, so it is called before the context
    // goes (on unload); destruction never calls GL.
    void release();
    void draw();

    uint32_t vertexBuffer = 0;  // ARB buffer or ATI object buffer
    uint32_t indexBuffer = 0;   // ARB buffer only
};

class OpenGLModel : public Model {
public:
    Batch* createBatch() override;
    void upload();
    // Releases every batch's buffer objects.
    void release();
    void draw();
};
