// Programs, render targets and models drawn into a real context and read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "renderer/gl/GLDiagnostics.h"
#include "renderer/gl/OpenGLModel.h"
#include "FixedStateChecks.h"
#include "TestRenderer.h"
#include "support/TempDir.h"
#include "GLTestWindow.h"

namespace {

// Packed as red, green, blue, alpha from the highest byte down, the order in which quad takes them
// apart.
const unsigned RED = 0xFF0000FF, GREEN = 0x00FF00FF, BLUE = 0x0000FFFF;

// Gives each test its own window and folder. A renderer is a local variable of the test body, so
// it is destroyed while the window and its context still exist.
class GLDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_GL(window);
        // With both matrices at identity, coordinates from -1 to 1 span the whole viewport. The
        // model-view matrix is left selected.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // Binary mode keeps each line end as a single byte. The stream is closed before the path is
    // returned, so the file can be read at once.
    std::string writeFile(const char* name, const std::string& text)
    {
        std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A quad over x0..x1 of the whole height, in clip coordinates.
    static void quad(float x0, float x1, unsigned colour)
    {
        // RED, 0xFF0000FF, becomes 255, 0, 0, 255.
        glColor4ub(GLubyte(colour >> 24), GLubyte(colour >> 16), GLubyte(colour >> 8), GLubyte(colour));
        glBegin(GL_QUADS);
        // The corners run counter-clockwise, so the quad would vanish if back faces were culled
        // with GL_CW as the front face. Texture coordinates go from 0 to 1 with x and y, so a
        // texture appears upright and unmirrored.
        glTexCoord2f(0, 0);
        glVertex2f(x0, -1);
        glTexCoord2f(1, 0);
        glVertex2f(x1, -1);
        glTexCoord2f(1, 1);
        glVertex2f(x1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(x0, 1);
        glEnd();
    }

    GLTestWindow window;
    TempDir dir;
};

TEST_F(GLDraw, FailingProgramsLeaveAnErrorAndItsText)
{
    TestRenderer r(window.window, window.context);
    // Errors stay pending until they are read, so older ones are drained first and the next one
    // must come from the load below.
    while (glGetError() != GL_NO_ERROR) {}
    int vp = r.addVertexShader(writeFile("bad.vsh", "!!ARBvp1.0\nNOT AN INSTRUCTION;\nEND\n").c_str());
    // Text that the driver rejects does not undo the add: the slot and the program name remain,
    // and only the GL error tells of the failure.
    EXPECT_GE(vp, 0);
    EXPECT_NE(glGetError(), GLenum(GL_NO_ERROR));
    // This string describes the latest program load, so it has to be read before the next program
    // is added.
    const char* text = reinterpret_cast<const char*>(glGetString(GL_PROGRAM_ERROR_STRING_ARB));
    ASSERT_NE(text, nullptr);
    EXPECT_GT(std::strlen(text), 0u);
    EXPECT_NE(r.getVertexShader(vp).name, 0u);

    // An empty file is still a readable one: it is sent with length 0, takes a slot and leaves an
    // error.
    int fp = r.addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, writeFile("empty.fsh", "").c_str());
    EXPECT_GE(fp, 0);
    EXPECT_NE(glGetError(), GLenum(GL_NO_ERROR));

    // The counterpart: valid text leaves no error, so the ones above came from the program text.
    r.addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, writeFile("good.fsh", "!!ARBfp1.0\nMOV result.color, {0, 1, 0, 1};\nEND\n").c_str());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A program file that is missing, or a folder, adds no program and sends the driver nothing.
TEST_F(GLDraw, UnreadableProgramFilesAddNothing)
{
    TestRenderer r(window.window, window.context);
    // A path that exists but cannot be read as a file, next to one that does not exist.
    std::filesystem::create_directory(dir.path() / "folder.fsh");
    for (const std::string name : {"missing.vsh", "folder.fsh"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir.path() / name).string();
        // Drained in each round, so that an error left by one path is not blamed on the other.
        while (glGetError() != GL_NO_ERROR) {}
        EXPECT_EQ(r.addVertexShader(path.c_str()), -1);
        EXPECT_EQ(r.addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, path.c_str()), -1);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(GLDraw, ProgramsDrawThroughApply)
{
    TestRenderer r(window.window, window.context);
    // Passes the position through untouched, so the quads keep their clip coordinates. The
    // fragment program gives green whatever the vertex colour is.
    int vp = r.addVertexShader(writeFile("p.vsh", "!!ARBvp1.0\nMOV result.position, vertex.position;\nEND\n").c_str());
    int fp = r.addFragmentShader(GL_FRAGMENT_PROGRAM_ARB,
                                 writeFile("p.fsh", "!!ARBfp1.0\nMOV result.color, {0, 1, 0, 1};\nEND\n").c_str());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    r.setVertexShader(vp);
    r.setFragmentShader(fp);
    r.apply();
    quad(-1, 0, RED);
    // The first apply used up the pending shaders, so this one switches both programs off and the
    // second quad shows its own blue.
    r.apply();
    quad(0, 1, BLUE);
    // The left quad was given red, so green here proves that the fragment program ran.
    EXPECT_EQ(window.readPixel(32, 64), GREEN);
    EXPECT_EQ(window.readPixel(96, 64), BLUE);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLDraw, RenderTargetKeepsItsOwnStateAndIsSampled)
{
    TestRenderer r(window.window, window.context);
    int target = r.addRenderTarget(32, 32, false, false, 0);
    ASSERT_GE(target, 0);
    EXPECT_EQ(r.getTexture(target).kind, TEXKIND_2D);
    EXPECT_TRUE(r.getTexture(target).isRenderTarget);

    // Gives the window a blue clear colour and a projection scaled by 2. Both serve as marks to
    // tell its state from the target's.
    glClearColor(0, 0, 1, 1);
    const GLfloat windowProjection[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(windowProjection);
    glMatrixMode(GL_MODELVIEW);

    ASSERT_TRUE(r.setRenderTarget(target));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 32);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // The target has a projection of its own, still identity, and not the window's scale of 2.
    EXPECT_EQ(projection[0], 1.0f);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Covers the left half in green and leaves the right half in the red of the clear, so a
    // mirrored or missing copy would show.
    quad(-1, 0, GREEN);
    ASSERT_TRUE(r.setRenderTarget(-1));

    glGetIntegerv(GL_VIEWPORT, viewport);
    // Back in the window, its viewport, blue clear colour and scale of 2 must all have returned.
    EXPECT_EQ(viewport[2], window.width);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[2], 1.0f);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_EQ(projection[0], 2.0f);

    // The marking projection would enlarge the next quad and show only the middle half of the
    // texture.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT);
    r.setTexture(0, target);
    // Takes colour and alpha from the texture alone, so the blue of the quad does not mix into the
    // result.
    r.setTextureCombine(0, COMBINE_REPLACE_TEXTURE, COMBINE_REPLACE_TEXTURE);
    r.apply();
    quad(-1, 1, BLUE);
    EXPECT_EQ(window.readPixel(16, 64), GREEN);
    EXPECT_EQ(window.readPixel(112, 64), RED);

    // Entering again brings back the target's own clear colour.
    ASSERT_TRUE(r.setRenderTarget(target));
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], 1.0f);
    EXPECT_EQ(clear[2], 0.0f);
    r.setRenderTarget(-1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The fixed state holds in the window from when it is given, and in each
// render target from its first entry; the clear colour only in targets.
TEST_F(GLDraw, FixedStateHoldsInTheWindowAndInTargets)
{
    TestRenderer r(window.window, window.context);
    // Set before the fixed state is given; the window must keep this blue, because
    // targetClearColor applies to targets only.
    glClearColor(0, 0, 1, 1);
    FixedState fixed;
    fixed.depthTest = fixed.cullBackFaces = true;
    for (float& channel : fixed.targetClearColor) channel = 0.5f;
    r.setFixedState(fixed);
    const int target = r.addRenderTarget(16, 16, false, false, 0);
    ASSERT_GE(target, 0);

    // The second pass shows that the state outlasts leaving and entering again. The very first
    // step asks for the window while it is already current, so no switch takes place there.
    for (int pass = 0; pass < 2; pass++) {
        SCOPED_TRACE(pass == 0 ? "first entry" : "second entry");
        for (int into : {-1, target}) {
            SCOPED_TRACE(into == -1 ? "window" : "target");
            r.setRenderTarget(into);
            expectDepthTestAndCulling();
            GLfloat clear[4];
            glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
            // Red is 0 in the window's blue and 0.5 in the target, so the clear colour alone tells
            // which state is in force.
            EXPECT_EQ(clear[0], into == -1 ? 0.0f : 0.5f);
            EXPECT_EQ(clear[2], into == -1 ? 1.0f : 0.5f);
        }
    }
    r.setRenderTarget(-1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLDraw, FrameIsReadTopRowFirst)
{
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    quad(-1, 1, RED);
    // A viewport one pixel high squeezes the quad into the bottom row. GL counts rows from the
    // bottom, so green must come out in the last row of the pixels and red in the first.
    glViewport(0, 0, window.width, 1);
    quad(-1, 1, GREEN);
    glViewport(0, 0, window.width, window.height);
    unsigned char* pixels = readFramePixels(window.width, window.height);
    ASSERT_NE(pixels, nullptr);
    // Byte offset of the last row at three bytes per pixel: a window of 128 by 128 would give 127
    // * 128 * 3 = 48768.
    const size_t last = (size_t(window.height) - 1) * size_t(window.width) * 3;
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[last], 0);
    EXPECT_EQ(pixels[last + 1], 255);
    // The pixel block belongs to the caller and is released with free, not delete.
    std::free(pixels);
}

TEST_F(GLDraw, MipmappedCubeAndFloatTargets)
{
    TestRenderer r(window.window, window.context);
    int mipmapped = r.addRenderTarget(16, 16, true, false, 0);
    ASSERT_GE(mipmapped, 0);
    r.setRenderTarget(mipmapped);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    r.setRenderTarget(-1);
    r.setTexture(0, mipmapped);
    r.apply();
    // apply ends on the last unit, while the queries below look at the texture of the active unit,
    // so unit 0 is selected again.
    r.setActiveUnit(0);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR);
    // Level 2 of a 16 pixel target is 16 / 4 = 4 pixels wide, and each pixel takes 4 bytes.
    unsigned char level2[4 * 4 * 4];
    glGetTexImage(GL_TEXTURE_2D, 2, GL_RGBA, GL_UNSIGNED_BYTE, level2);
    // Only level 0 was drawn into, so green here means that the smaller levels were filled from
    // it.
    EXPECT_EQ(level2[1], 255);
    EXPECT_EQ(level2[0], 0);

    int cube = r.addRenderTarget(8, 8, false, true, 0);
    ASSERT_GE(cube, 0);
    EXPECT_EQ(r.getTexture(cube).kind, TEXKIND_CUBE);
    RenderTarget* faces = r.getTexture(cube).renderTarget();
    r.setRenderTarget(cube);
    // Face 2 is the positive Y face, the third in GL's order, and is read back under that name
    // below. Faces run from 0 to 5, so 6 is refused.
    EXPECT_TRUE(faces->setCubeFace(2));
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    r.setRenderTarget(-1);
    r.setTexture(0, cube);
    r.apply();
    r.setActiveUnit(0);
    unsigned char texel[8 * 8 * 4];
    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_Y_ARB, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    EXPECT_EQ(texel[0], 255);
    EXPECT_FALSE(faces->setCubeFace(6));
    EXPECT_FALSE(faces->isLost());

    // With 5 as the last argument the texture gets the half-float format checked below.
    int half = r.addRenderTarget(8, 8, false, false, 5);
    ASSERT_GE(half, 0);
    r.setTexture(0, half);
    r.apply();
    r.setActiveUnit(0);
    GLint internalFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    EXPECT_EQ(internalFormat, GL_RGBA16F_ARB);
    // Released before the last check, so an error raised while deleting is caught as well.
    r.releaseAll();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Two batches: an indexed red quad on the left (16- or 32-bit indices) and
// an unindexed green quad on the right with a texture coordinate on unit 1.
std::vector<unsigned char> twoBatchModel(uint32_t indexSize)
{
    std::vector<unsigned char> out;
    // Writes the low byte first on any machine: 0x0102 becomes 02 01 00 00.
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; i++) out.push_back(uint8_t(v >> (8 * i)));
    };
    // Two floats and four colour bytes make 12 bytes, and two more floats for the texture
    // coordinate make 20. These sums must match the vertexSize given in each batch header.
    auto vertex = [&](float x, float y, uint32_t rgba, bool texcoord) {
        for (float f : {x, y}) {
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            word(bits);
        }
        // Runs from the high byte down, so red comes first in the file, as the four separate
        // colour bytes are read.
        for (int i = 3; i >= 0; i--) out.push_back(uint8_t(rgba >> (8 * i)));
        if (texcoord) word(0), word(0);
    };
    word(1);
    word(2);
    // vertexCount, indexCount, vertexSize, indexSize, primitive, formats
    for (uint32_t v : {4u, 6u, 12u, indexSize, uint32_t(PRIM_TRIANGLES), 2u}) word(v);
    // Each format record has five words: attribute, type, component count, byte offset within the
    // vertex, and texture unit. The colour starts at 8, behind the two position floats.
    for (uint32_t v : {uint32_t(ATT_VERTEX), uint32_t(ATT_FLOAT), 2u, 0u, 0u}) word(v);
    for (uint32_t v : {uint32_t(ATT_COLOR), uint32_t(ATT_UBYTE), 4u, 8u, 0u}) word(v);
    vertex(-1, -1, RED, false), vertex(0, -1, RED, false), vertex(0, 1, RED, false), vertex(-1, 1, RED, false);
    // Two triangles, 0-1-2 and 0-2-3, share a diagonal and fill the quad. Each index is written
    // low byte first in 2 or 4 bytes.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        for (uint32_t k = 0; k < indexSize; k++) out.push_back(uint8_t(i >> (8 * k)));
    }
    // An index count of 0 makes this batch draw its four vertices in order, and no index data
    // follows it.
    for (uint32_t v : {4u, 0u, 20u, 2u, uint32_t(PRIM_QUADS), 3u}) word(v);
    for (uint32_t v : {uint32_t(ATT_VERTEX), uint32_t(ATT_FLOAT), 2u, 0u, 0u}) word(v);
    for (uint32_t v : {uint32_t(ATT_COLOR), uint32_t(ATT_UBYTE), 4u, 8u, 0u}) word(v);
    // The texture coordinate starts at 12, behind the colour, and belongs to unit 1.
    for (uint32_t v : {uint32_t(ATT_TEXCOORD), uint32_t(ATT_FLOAT), 2u, 12u, 1u}) word(v);
    vertex(0, -1, GREEN, true), vertex(1, -1, GREEN, true), vertex(1, 1, GREEN, true), vertex(0, 1, GREEN, true);
    return out;
}

TEST_F(GLDraw, ModelsDrawTheSameWithAndWithoutBufferObjects)
{
    // The comparison needs buffer objects, so the test stops here if the context has none.
    ASSERT_TRUE(gl.ARB_vertex_buffer_object);
    for (uint32_t indexSize : {2u, 4u}) {
        std::vector<unsigned char> bytes = twoBatchModel(indexSize);
        std::string path = dir.file("m.zmdl");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

        // Clears to zero first, so each frame depends on its own model only. Four bytes per pixel
        // keep the rows free of padding under GL's default pack alignment.
        auto drawAndRead = [&](OpenGLModel& model) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            model.draw();
            std::vector<unsigned char> pixels(size_t(window.width * window.height * 4));
            glReadPixels(0, 0, window.width, window.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            return pixels;
        };
        OpenGLModel buffered, client;
        ASSERT_TRUE(buffered.load(path.c_str()));
        ASSERT_TRUE(client.load(path.c_str()));
        // Only this model is uploaded; the other one, loaded from the same file, is drawn from its
        // copy in client memory.
        for (int i = 0; i < buffered.getBatchCount(); i++) EXPECT_TRUE(static_cast<OpenGLBatch*>(buffered.getBatch(i))->upload());
        OpenGLBatch* first = static_cast<OpenGLBatch*>(buffered.getBatch(0));
        EXPECT_NE(first->vertexBuffer, 0u);
        EXPECT_NE(first->indexBuffer, 0u);
        // The second batch has no indices, so no index buffer is made for it.
        EXPECT_EQ(static_cast<OpenGLBatch*>(buffered.getBatch(1))->indexBuffer, 0u);

        std::vector<unsigned char> withBuffers = drawAndRead(buffered);
        GLint clientUnit = 0;
        glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE_ARB, &clientUnit);
        // The second batch has its texture coordinate on unit 1, and drawing leaves that client
        // unit selected.
        EXPECT_EQ(clientUnit, GL_TEXTURE1_ARB);
        GLint arrayBuffer = -1;
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &arrayBuffer);
        // The binding must be back at 0, or GL would take the client model's array pointers as
        // offsets into the buffer.
        EXPECT_EQ(arrayBuffer, 0);
        EXPECT_EQ(glIsEnabled(GL_VERTEX_ARRAY), GL_FALSE);
        // Selects unit 0 again, so the next model starts from the same client state as the first.
        gl.glClientActiveTextureARB(GL_TEXTURE0_ARB);

        std::vector<unsigned char> fromClient = drawAndRead(client);
        // Compares the whole frames; the two pixels below then show that both hold the expected
        // picture and are not equally empty.
        EXPECT_EQ(withBuffers, fromClient);
        EXPECT_EQ(window.readPixel(32, 64), RED);
        EXPECT_EQ(window.readPixel(96, 64), GREEN);

        // Without the extension nothing is uploaded and the client copy is drawn.
        gl.ARB_vertex_buffer_object = false;
        OpenGLModel plain;
        ASSERT_TRUE(plain.load(path.c_str()));
        // The answer is not checked here; a vertexBuffer of 0 is what shows that nothing was
        // uploaded.
        static_cast<OpenGLBatch*>(plain.getBatch(0))->upload();
        EXPECT_EQ(static_cast<OpenGLBatch*>(plain.getBatch(0))->vertexBuffer, 0u);
        EXPECT_EQ(drawAndRead(plain), withBuffers);
        // gl is shared by all the tests, and the next round with 4-byte indices expects its
        // uploads to succeed again.
        gl.ARB_vertex_buffer_object = true;
        gl.glClientActiveTextureARB(GL_TEXTURE0_ARB);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

}  // namespace
