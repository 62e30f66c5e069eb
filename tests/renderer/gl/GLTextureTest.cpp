// Texture uploads read back from a real GL context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/Image.h"
#include "TestRenderer.h"
#include "support/TempDir.h"
#include "GLTestWindow.h"

namespace {

// Adds pictures to the renderer and asks GL what it really stored: number and size of levels,
// internal format, wrap, filter and texels. A test builds an image from malloc or calloc memory
// that the image takes over, adds it, binds it on unit 0 through the renderer and then queries
// that target. The queries see only the active unit, so binding has to come first. Extension flags
// and renderer settings have to be changed before the texture is added, since the upload depends
// on them.
unsigned char* filled(size_t size, unsigned char value)
{
    unsigned char* data = static_cast<unsigned char*>(std::malloc(size));
    std::memset(data, value, size);
    return data;
}

Image* plainImage(int w, int h, PixelFormat format, bool mipmaps)
{
    Image* image = new Image();
    // Serves only to compute the byte size for this format and size. With mipmaps it asks for up
    // to 100 levels, far more than any chain here has, and otherwise for one. It has no pixels of
    // its own, so it is marked as not owning them before it is destroyed.
    Image probe;
    probe.width = w, probe.height = h, probe.format = format;
    int bytes = probe.getByteSize(0, mipmaps ? 100 : 1);
    probe.ownsPixels = false;
    // Every byte of every level is 0x80, so a level that reads back differently was changed on its
    // way to GL.
    image->setPixels(filled(size_t(bytes), 0x80), w, h, format, true, mipmaps);
    return image;
}

// An 8 x 8 DXT1 picture in plain red, with its full chain or one level.
Image* redDxt1(bool fullChain)
{
    const int blocks = fullChain ? 7 : 4;  // 8x8: 4 blocks, 4x4, 2x2 and 1x1: one each
    unsigned char* data = static_cast<unsigned char*>(std::calloc(size_t(blocks), 8));
    for (int b = 0; b < blocks; b++) {
        // A block is eight bytes and starts with its two colours, low byte first. The rest is left
        // at zero by calloc. Colour 0 is the larger number, which in DXT1 selects the mode without
        // transparency.
        data[8 * b] = 0x00;  // colour 0 = 0xF800, red; colour 1 = 0; all indices 0
        data[8 * b + 1] = 0xF8;
    }
    Image* image = new Image();
    image->setPixels(data, 8, 8, FORMAT_DXT1, true, fullChain);
    return image;
}

GLint levelParameter(GLenum target, int level, GLenum name)
{
    // Starting from -1 keeps a failed query apart from a real answer such as 0.
    GLint value = -1;
    glGetTexLevelParameteriv(target, level, name, &value);
    return value;
}

GLint parameter(GLenum target, GLenum name)
{
    GLint value = -1;
    glGetTexParameteriv(target, name, &value);
    return value;
}

// The window is a member, so each test gets a fresh context and extension table, and flags that a
// test clears don't carry over.
class GLTexture : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_GL(window); }

    // Binds texture index on unit 0 as the draw code would.
    void bind(OpenGLRenderer& r, int index)
    {
        r.setTexture(0, index);
        r.apply();
        // Applying ends on the last unit, while the texture sits on unit 0. Without this line the
        // queries would read another unit's texture.
        r.setActiveUnit(0);
    }

    // Levels that GL holds for the bound 2D texture.
    int storedLevels(GLenum target = GL_TEXTURE_2D)
    {
        // GL reports width 0 for a level that was never given, and a failed query leaves -1, so
        // both end the count. The cap of 16 ends it in any case.
        int n = 0;
        while (n < 16 && levelParameter(target, n, GL_TEXTURE_WIDTH) > 0) n++;
        return n;
    }

    GLTestWindow window;
};

TEST_F(GLTexture, PlainFormatsUploadEveryLevel)
{
    struct Case {
        PixelFormat format;
        unsigned flags;
        GLint internalFormat;
    };
    // The 16-bit flag turns RGBA8 into GL_RGB5, but when the 32-bit flag is given as well, the
    // larger depth wins. The 565 format is stored as GL_RGB5 without any flag.
    std::vector<Case> cases = {
        {FORMAT_I8, 0, GL_INTENSITY},       {FORMAT_RGB8, 0, GL_RGB8},
        {FORMAT_RGBA8, 0, GL_RGBA8},        {FORMAT_RGBA8, TEX_BITS_16, GL_RGB5},
        {FORMAT_RGB8, TEX_BITS_32 | TEX_BITS_16, GL_RGB8}, {FORMAT_RGB565, 0, GL_RGB5},
    };
    // Float formats can only be stored where the driver has the extension, so these rows are added
    // on demand.
    if (gl.ATI_texture_float) {
        cases.push_back({FORMAT_I32F, 0, GL_INTENSITY_FLOAT32_ATI});
        cases.push_back({FORMAT_RGBA32F, 0, GL_RGBA_FLOAT32_ATI});
    }
    TestRenderer r(window.window, window.context);
    for (const Case& c : cases) {
        int t = r.addTexture(plainImage(64, 16, c.format, true), c.flags);
        ASSERT_GE(t, 0);
        bind(r, t);
        // The longer side decides the number: 64, 32, 16, 8, 4, 2, 1 makes seven levels. The
        // height reaches 1 at level 4 and must stay there, as 16 >> 5 would be 0.
        EXPECT_EQ(storedLevels(), 7) << c.format;
        for (int level = 0; level < 7; level++) {
            EXPECT_EQ(levelParameter(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH), std::max(64 >> level, 1));
            EXPECT_EQ(levelParameter(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT), std::max(16 >> level, 1));
        }
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat) << c.format;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.format;
    }
}

TEST_F(GLTexture, FlagsSetWrapAndFilter)
{
    TestRenderer r(window.window, window.context);
    // The nearest flag changes magnification only while the picture has mipmaps; minification
    // stays trilinear. Clamping is asked for T alone, so S must keep repeating.
    int nearest = r.addTexture(plainImage(8, 8, FORMAT_RGB8, true), TEX_NEAREST | TEX_CLAMP_T);
    bind(r, nearest);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);

    // With a single level there is nothing to blend between, so here the nearest flag reaches the
    // minification filter too.
    int single = r.addTexture(plainImage(8, 8, FORMAT_RGB8, false), TEX_NEAREST);
    bind(r, single);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

TEST_F(GLTexture, CompressedUploadKeepsTheStoredLevels)
{
    if (!gl.ARB_texture_compression || !gl.EXT_texture_compression_s3tc) GTEST_SKIP() << "SKIPPED: no S3TC upload";
    TestRenderer r(window.window, window.context);
    // The 16-bit flag is given on purpose: it must not affect blocks that are uploaded as they
    // are, so the internal format stays DXT1.
    int t = r.addTexture(redDxt1(true), TEX_BITS_16);
    bind(r, t);
    EXPECT_EQ(storedLevels(), 4);
    for (int level = 0; level < 4; level++) {
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED_ARB), GL_TRUE);
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, level, GL_TEXTURE_INTERNAL_FORMAT), GL_COMPRESSED_RGB_S3TC_DXT1_EXT);
        // GL's size for a level must equal the size of the stored data. It is 32 bytes for the 8 x
        // 8 level and 8 bytes for each smaller one, since even a 1 x 1 level takes a whole block.
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB),
                  r.getTexture(t).image()->getByteSize(level, 1));
    }
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);

    // No further levels are made for compressed data. The filter must then be one without mipmaps,
    // because GL treats a texture with an incomplete chain as if texturing were off.
    int single = r.addTexture(redDxt1(false), 0);
    bind(r, single);
    EXPECT_EQ(storedLevels(), 1);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLTexture, WithoutS3tcDxtIsDecompressed)
{
    // Cleared after the window has loaded the table and before the texture is added, so the
    // renderer acts as on a driver without S3TC.
    gl.EXT_texture_compression_s3tc = false;
    TestRenderer r(window.window, window.context);
    int t = r.addTexture(redDxt1(true), 0);
    ASSERT_GE(t, 0);
    // The image kept in the record has been replaced by its decompressed form, which the texel
    // comparison below relies on. All four levels survive the change.
    EXPECT_EQ(r.getTexture(t).image()->format, FORMAT_RGB8);
    bind(r, t);
    EXPECT_EQ(storedLevels(), 4);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB8);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_ARB), GL_FALSE);
    unsigned char texels[8 * 8 * 3];
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    const unsigned char* decoded = r.getTexture(t).image()->getLevelData(0);
    EXPECT_EQ(std::vector<unsigned char>(texels, texels + sizeof texels), std::vector<unsigned char>(decoded, decoded + sizeof texels));
    // Not compared with 255, since a five-bit red of 31 may be widened in more than one way:
    // shifting alone gives 248.
    EXPECT_GT(texels[0], 240);
    EXPECT_EQ(texels[1], 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLTexture, FalloffTexels)
{
    TestRenderer r(window.window, window.context);
    int t = r.addFalloffTexture(64, 0);
    ASSERT_GE(t, 0);
    bind(r, t);
    EXPECT_EQ(storedLevels(), 7);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_INTENSITY);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    std::vector<unsigned char> texels(64 * 64);
    // An intensity texture holds one value per texel, so it is read as one byte each, 64 to a row.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, texels.data());
    // With 64 texels the centre falls between 31 and 32, so four texels share the smallest
    // distance to it and must have the same peak value.
    for (int j : {31, 32})
        for (int i : {31, 32}) EXPECT_EQ(texels[size_t(j * 64 + i)], 249);
    // One loop checks all four borders: the first and last row, then the first and last column.
    // They must be exactly 0.
    for (int k = 0; k < 64; k++) {
        EXPECT_EQ(texels[size_t(k)], 0);
        EXPECT_EQ(texels[size_t(63 * 64 + k)], 0);
        EXPECT_EQ(texels[size_t(k * 64)], 0);
        EXPECT_EQ(texels[size_t(k * 64 + 63)], 0);
    }
    // A size of 1 is refused with -1 instead of giving a texture.
    EXPECT_EQ(r.addFalloffTexture(1, 0), -1);
}

TEST_F(GLTexture, VolumesUploadEveryLevel)
{
    TestRenderer r(window.window, window.context);
    // One, three and four bytes per texel are covered. The four-byte volume also gets the clamp
    // flag, so both wrap modes for R are seen.
    for (int bytes : {1, 3, 4}) {
        Image3D* volume = new Image3D();
        volume->width = volume->height = volume->depth = 8;
        volume->bytesPerPixel = bytes;
        // Only the 8 x 8 x 8 level is supplied, yet GL must hold four: 8, 4, 2 and 1. The others
        // are made during the upload, and the depth shrinks with them, to 2 at level 2.
        volume->levels = 1;
        volume->pixels = filled(size_t(512 * bytes), 0x40);
        int t = r.addTexture3D(volume, bytes == 4 ? TEX_CLAMP_R : 0);
        ASSERT_GE(t, 0);
        bind(r, t);
        EXPECT_EQ(storedLevels(GL_TEXTURE_3D_EXT), 4);
        EXPECT_EQ(levelParameter(GL_TEXTURE_3D_EXT, 2, GL_TEXTURE_DEPTH), 2);
        EXPECT_EQ(parameter(GL_TEXTURE_3D_EXT, GL_TEXTURE_WRAP_R), bytes == 4 ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// Adds a cube map record of six faces, as no add operation does.
class CubeRenderer : public TestRenderer {
public:
    using TestRenderer::TestRenderer;
    // Goes through the renderer's own steps in order: create the GL texture, upload the faces into
    // it, then insert the record. Inserting comes last, so only a record that was uploaded gets an
    // index.
    int addCube(unsigned flags)
    {
        Texture texture = {};
        texture.kind = TEXKIND_CUBE;
        texture.clampS = (flags & TEX_CLAMP_S) != 0;
        for (int face = 0; face < 6; face++) texture.images[face] = plainImage(4, 4, FORMAT_RGB8, true);
        createTexture(texture);
        if (!uploadTexture(texture)) return -1;
        return insertTexture(texture);
    }
    // Uploads a cube record without one face; the record is freed here.
    bool uploadWithoutFace(int missing)
    {
        // Zeroed first, so the face that is left out has no image when the upload looks for it.
        Texture texture = {};
        texture.kind = TEXKIND_CUBE;
        for (int face = 0; face < 6; face++) {
            if (face != missing) texture.images[face] = plainImage(4, 4, FORMAT_RGB8, true);
        }
        createTexture(texture);
        bool uploaded = uploadTexture(texture);
        // This record is never inserted, so releasing the renderer would not reach it. The GL
        // texture and the images are freed by hand; deleting the null image of the absent face
        // does nothing.
        deleteTexture(texture);
        for (int face = 0; face < 6; face++) delete texture.image(face);
        return uploaded;
    }
};

TEST_F(GLTexture, CubeFacesAreClampedWhateverTheFlags)
{
    CubeRenderer r(window.window, window.context);
    // No clamp flag is passed, yet the wrap mode below must be clamp to edge.
    int t = r.addCube(0);
    ASSERT_GE(t, 0);
    bind(r, t);
    for (int face = 0; face < 6; face++) {
        // The six face targets have consecutive values, so the face number is added to the first
        // one. Level 2 of a 4 x 4 face is 1 x 1, which shows that each face has its full chain.
        EXPECT_EQ(levelParameter(GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face, 2, GL_TEXTURE_WIDTH), 1);
    }
    EXPECT_EQ(parameter(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    r.releaseAll();

    // A record with a missing face fails its upload, the first face included.
    for (int missing : {0, 3}) EXPECT_FALSE(r.uploadWithoutFace(missing)) << missing;
}

TEST_F(GLTexture, ColorMipMapsTintOnlyLowerLevels)
{
    TestRenderer r(window.window, window.context);
    // Has to be on before the texture is added, since the tint goes into the levels as they are
    // uploaded.
    r.useColorMipMaps = true;
    int t = r.addTexture(plainImage(8, 8, FORMAT_RGB8, true), 0);
    bind(r, t);
    unsigned char level0[8 * 8 * 3], level1[4 * 4 * 3];
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, level0);
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RGB, GL_UNSIGNED_BYTE, level1);
    // The source is 0x80 in every level. Level 0 must come back unchanged, and a difference in
    // level 1 can only be the tint.
    EXPECT_EQ(std::vector<unsigned char>(level0, level0 + sizeof level0), std::vector<unsigned char>(sizeof level0, 0x80));
    EXPECT_NE(std::vector<unsigned char>(level1, level1 + sizeof level1), std::vector<unsigned char>(sizeof level1, 0x80));
}

TEST_F(GLTexture, FilesAlwaysCarryTheirLevels)
{
    TempDir dir;
    // The picture is made with one level, so the chain found later was not in it from the start.
    Image* source = plainImage(16, 16, FORMAT_RGB8, false);
    ASSERT_TRUE(source->savePNG(dir.file("t.png").c_str(), true));
    delete source;
    TestRenderer r(window.window, window.context);
    // Asks for no mipmaps, but for a texture read from a file the flag must not matter: 16, 8, 4,
    // 2 and 1 give five levels.
    int t = r.addTexture(dir.file("t.png").c_str(), TEX_NOMIPMAPS);
    ASSERT_GE(t, 0);
    bind(r, t);
    EXPECT_EQ(storedLevels(), 5);
    EXPECT_EQ(r.addTexture(dir.file("missing.png").c_str(), 0), -1);
    EXPECT_EQ(r.addTexture3D(dir.file("missing.dds").c_str(), 0), -1);
    // After the two failed loads no live texture follows t, so a failure leaves no record behind.
    EXPECT_EQ(r.nextTexture(t), -1);
}

}  // namespace
