// OpenGLModel and OpenGLBatch: client arrays and buffer objects.
#include "renderer/gl/OpenGLModel.h"

#include <cstdint>

#include "renderer/gl/GLExtensions.h"

namespace {

// Draws a model batch by batch from interleaved vertex data, held in an ARB buffer, an ATI object
// buffer or client memory. upload picks the storage from the extension flags and records it in the
// buffer names, where 0 means client memory; draw reads the same flags and names to choose how it
// passes the attribute arrays. release sets the names back to 0, after which draw works from
// client memory again. All three need the GL context to be current.
GLenum clientState(uint32_t type)
{
    static const GLenum states[4] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY};
    return type <= ATT_COLOR ? states[type] : 0;
}

GLenum dataType(uint32_t type) { return type == ATT_FLOAT ? GL_FLOAT : type == ATT_UBYTE ? GL_UNSIGNED_BYTE : 0; }

// A primitive that is neither triangles nor quads is drawn as points.
GLenum primitiveMode(uint32_t primitive)
{
    return primitive == PRIM_TRIANGLES ? GL_TRIANGLES : primitive == PRIM_QUADS ? GL_QUADS : GL_POINTS;
}

}  // namespace

bool OpenGLBatch::upload()
{
    // Frees the buffers of an earlier upload first; generating new names over the old ones would
    // leak them.
    release();
    if (gl.ARB_vertex_buffer_object) {
        gl.glGenBuffersARB(1, &vertexBuffer);
        gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, vertexBuffer);
        // The size is widened before it is multiplied, so a large batch does not overflow 32 bits
        // on a 64-bit build. 1000 vertices of 32 bytes give 32000 bytes.
        gl.glBufferDataARB(GL_ARRAY_BUFFER_ARB, GLsizeiptrARB(vertexSize) * vertexCount, vertices, GL_STATIC_DRAW_ARB);
        if (indexCount != 0) {
            gl.glGenBuffersARB(1, &indexBuffer);
            gl.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, indexBuffer);
            gl.glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, GLsizeiptrARB(indexSize) * indexCount, indices,
                               GL_STATIC_DRAW_ARB);
        }
    } else if (gl.ATI_vertex_array_object) {
        // The indices stay in client memory on this path: indexBuffer remains 0, and draw passes
        // their address.
        vertexBuffer = gl.glNewObjectBufferATI(GLsizei(vertexSize * vertexCount), vertices, GL_STATIC_ATI);
    }
    return true;
}

void OpenGLBatch::release()
{
    // Tests the extensions in the same order as upload, so a name goes back to the interface that
    // made it.
    if (gl.ARB_vertex_buffer_object) {
        if (vertexBuffer) gl.glDeleteBuffersARB(1, &vertexBuffer);
        if (indexBuffer) gl.glDeleteBuffersARB(1, &indexBuffer);
    } else if (gl.ATI_vertex_array_object && vertexBuffer) {
        gl.glFreeObjectBufferATI(vertexBuffer);
    }
    // Makes a second release harmless and sends draw back to the client arrays.
    vertexBuffer = indexBuffer = 0;
}

void OpenGLBatch::draw()
{
    // At most one of these two is true; when both are false the attributes are read from client
    // memory.
    const bool arbBuffer = gl.ARB_vertex_buffer_object && vertexBuffer != 0;
    const bool atiBuffer = !gl.ARB_vertex_buffer_object && gl.ATI_vertex_array_object && vertexBuffer != 0;
    // Has to be bound before the pointer calls below, since GL notes the bound buffer with each
    // pointer and reads the address as an offset into it.
    if (arbBuffer) gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, vertexBuffer);

    for (int i = 0; i < formats.getCount(); i++) {
        const AttributeFormat& f = formats[i];
        const GLenum state = clientState(f.type);
        const GLenum type = dataType(f.dataType);
        if (atiBuffer) {
            gl.glArrayObjectATI(state, GLint(f.size), type, GLsizei(vertexSize), vertexBuffer, f.offset);
        } else {
            // An offset into the bound buffer, else an address in client memory.
            const void* address = arbBuffer ? reinterpret_cast<const void*>(uintptr_t(f.offset)) : vertices + f.offset;
            switch (f.type) {
            case ATT_VERTEX: glVertexPointer(GLint(f.size), type, GLsizei(vertexSize), address); break;
            case ATT_NORMAL: glNormalPointer(type, GLsizei(vertexSize), address); break;
            case ATT_TEXCOORD:
                // Texture coordinate arrays belong to the active client unit, so the unit is
                // chosen before both the pointer and the enable below. Index 1 selects
                // GL_TEXTURE1_ARB.
                if (gl.glClientActiveTextureARB) gl.glClientActiveTextureARB(GL_TEXTURE0_ARB + f.index);
                glTexCoordPointer(GLint(f.size), type, GLsizei(vertexSize), address);
                break;
            case ATT_COLOR: glColorPointer(GLint(f.size), type, GLsizei(vertexSize), address); break;
            default: break;
            }
        }
        glEnableClientState(state);
    }

    const GLenum mode = primitiveMode(primitive);
    if (indexCount != 0) {
        // With an index buffer bound the last argument of glDrawElements is an offset, so null
        // means the first index; otherwise it is the address of the indices.
        if (indexBuffer != 0) gl.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, indexBuffer);
        glDrawElements(mode, GLsizei(indexCount), indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                       indexBuffer != 0 ? nullptr : indices);
        if (indexBuffer != 0) gl.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    } else {
        glDrawArrays(mode, 0, GLsizei(vertexCount));
    }

    // Switches off what the first loop switched on, choosing the client unit again for each
    // coordinate set, so no array stays enabled for a later draw that does not supply it.
    for (int i = 0; i < formats.getCount(); i++) {
        const AttributeFormat& f = formats[i];
        if (f.type == ATT_TEXCOORD && gl.glClientActiveTextureARB) gl.glClientActiveTextureARB(GL_TEXTURE0_ARB + f.index);
        glDisableClientState(clientState(f.type));
    }
    // While a buffer is bound, later pointer calls would take client addresses as offsets into it.
    if (arbBuffer) gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

Batch* OpenGLModel::createBatch() { return new OpenGLBatch(); }

void OpenGLModel::upload()
{
    // The cast relies on the batches having come from createBatch, which makes an OpenGLBatch.
    for (int i = 0; i < batches.getCount(); i++) static_cast<OpenGLBatch*>(batches[i])->upload();
}

void OpenGLModel::release()
{
    for (int i = 0; i < batches.getCount(); i++) static_cast<OpenGLBatch*>(batches[i])->release();
}

void OpenGLModel::draw()
{
    for (int i = 0; i < batches.getCount(); i++) static_cast<OpenGLBatch*>(batches[i])->draw();
}
