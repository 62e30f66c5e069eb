// The extension matching rule and the table's loading rules, over given
// extension strings and a loader that knows which entry points exist.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "renderer/gl/GLExtensions.h"

namespace {

// Feeds literal extension strings and fake entry point loaders to the real table loader, so the
// matching and loading rules are tested without a GL context. A load turns the strings into flags
// in the global gl and asks the loader for function pointers by name. The fake loaders hand out
// the address of this empty function, which the tests only compare with null. They also note the
// requested names in one shared set. The fixture empties that set before a test and resets gl
// after it, because both outlive a single test.
void someEntryPoint() {}

std::set<std::string>& fetched()
{
    static std::set<std::string> names;
    return names;
}

// Answers any name with the same non-null pointer, so every entry point seems to exist. The names
// go into a set, so asking twice for one name counts once in the size checks below.
GLProc everything(const char* name)
{
    fetched().insert(name);
    return someEntryPoint;
}

// Plays a driver that names the compression extension but lacks its upload function. The refused
// name returns before it reaches everything, so it is not recorded either.
GLProc noCompressedUpload(const char* name)
{
    return std::strcmp(name, "glCompressedTexImage2DARB") == 0 ? nullptr : everything(name);
}

class GLExtensionTable : public ::testing::Test {
protected:
    void SetUp() override { fetched().clear(); }
    // Pointers survive a later load, so without this reset a test that expects a null pointer
    // could see one from the test before.
    void TearDown() override { gl = GLExtensions(); }
};

TEST(ExtensionMatch, OnlyTheCharacterAfterAnOccurrenceCounts)
{
    struct Case {
        const char* string;
        const char* name;
        bool expected;
    };
    // In the first row the name occurs twice, followed by an underscore and by an s, so neither
    // counts. The second row shows that the search goes on after such a rejected occurrence. In
    // the fourth row the name is found from the second letter of WGL_ARB_multisample and a space
    // follows, so it counts although a W stands before it.
    const Case cases[] = {
        {"GL_ARB_multitexture_x GL_ARB_multitextures", "GL_ARB_multitexture", false},
        {"GL_ARB_multitexture_x GL_EXT_a GL_ARB_multitexture", "GL_ARB_multitexture", true},
        {"GL_ARB_multitexture GL_EXT_a", "GL_ARB_multitexture", true},
        {"WGL_ARB_multisample GL_EXT_a", "GL_ARB_multisample", true},
        {"GL_ARB_multisample2", "GL_ARB_multisample", false},
        {"", "GL_ARB_multisample", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isExtensionSupported(c.string, c.name), c.expected) << c.string;
    EXPECT_FALSE(isExtensionSupported(nullptr, "GL_ARB_multitexture"));
}

TEST_F(GLExtensionTable, FlagsComeFromTheStringsAndAreRecomputed)
{
    // The empty braces give no window system string, so the names can only come from the GL
    // string. Its SGIS name sets the EXT edge clamp flag, and the WGL pixel format flag is
    // expected although the string doesn't hold that name.
    loadExtensionTable("GL_ARB_multitexture GL_SGIS_texture_edge_clamp WGL_ARB_pbuffer", {}, everything);
    EXPECT_TRUE(gl.ARB_multitexture);
    EXPECT_TRUE(gl.EXT_texture_edge_clamp);
    EXPECT_TRUE(gl.WGL_ARB_pbuffer);
    EXPECT_TRUE(gl.WGL_ARB_pixel_format);
    EXPECT_FALSE(gl.WGL_EXT_swap_control);
    EXPECT_FALSE(gl.WGL_ARB_multisample);
    EXPECT_NE(gl.glActiveTextureARB, nullptr);
    EXPECT_EQ(fetched().count("glMultiTexCoord4fvARB"), 1u);

    // With the second field false, GLX_ARB_multisample sets the WGL multisample flag, while
    // GLX_SGI_make_current_read sets nothing. No string names swap control here; its flag comes
    // from the third field, a working swap interval. The multitexture and pbuffer flags of the
    // first load must be gone.
    loadExtensionTable("GL_EXT_texture_edge_clamp", {"GLX_ARB_multisample GLX_SGI_make_current_read", false, true},
                       everything);
    EXPECT_FALSE(gl.ARB_multitexture);
    EXPECT_TRUE(gl.EXT_texture_edge_clamp);
    EXPECT_TRUE(gl.WGL_ARB_multisample);
    EXPECT_FALSE(gl.WGL_ARB_make_current_read);
    EXPECT_TRUE(gl.WGL_EXT_swap_control);
    EXPECT_FALSE(gl.WGL_ARB_pbuffer);
    // Pointers of absent extensions stay as an earlier load left them.
    EXPECT_NE(gl.glActiveTextureARB, nullptr);

    // A null GL string is accepted and clears the flags, even the pixel format one that the first
    // load set without a name.
    loadExtensionTable(nullptr, {}, everything);
    EXPECT_FALSE(gl.EXT_texture_edge_clamp);
    EXPECT_FALSE(gl.WGL_ARB_pixel_format);
}

// On WGL only the WGL string and the GL string say which WGL extensions there are.
TEST_F(GLExtensionTable, WglNamesComeFromTheStringsAlone)
{
    struct Case {
        const char* glString;
        const char* wglString;
        bool pixelFormat, swapControl, multisample, pbuffer;
    };
    // All rows run with the WGL field true. The second row has the GLX multisample name that
    // counted in the test above, and here it must not. The last row takes pbuffer from the GL
    // string and multisample from the WGL string, so the two are searched together.
    const Case cases[] = {
        {"GL_ARB_multitexture", nullptr, false, false, false, false},
        {"GL_ARB_multitexture", "GLX_ARB_multisample GLX_SGIX_pbuffer", false, false, false, false},
        {"GL_ARB_multitexture", "WGL_ARB_pixel_format WGL_EXT_swap_control", true, true, false, false},
        {"WGL_ARB_pbuffer", "WGL_ARB_extensions_string WGL_ARB_multisample", false, false, true, true},
    };
    for (const Case& c : cases) {
        // A working swap interval does not stand for the extension here.
        SCOPED_TRACE(c.wglString ? c.wglString : "no WGL string");
        gl = GLExtensions();
        loadExtensionTable(c.glString, {c.wglString, true, true}, everything);
        EXPECT_EQ(gl.WGL_ARB_pixel_format, c.pixelFormat);
        EXPECT_EQ(gl.WGL_EXT_swap_control, c.swapControl);
        EXPECT_EQ(gl.WGL_ARB_multisample, c.multisample);
        EXPECT_EQ(gl.WGL_ARB_pbuffer, c.pbuffer);
    }
}

TEST_F(GLExtensionTable, CompressionNeedsItsUploadEntryPoint)
{
    // The string alone isn't enough: with a null upload pointer the flag must stay false. The same
    // string with a complete loader then sets it.
    loadExtensionTable("GL_ARB_texture_compression", {}, noCompressedUpload);
    EXPECT_FALSE(gl.ARB_texture_compression);
    loadExtensionTable("GL_ARB_texture_compression", {}, everything);
    EXPECT_TRUE(gl.ARB_texture_compression);
}

TEST_F(GLExtensionTable, SharedProgramEntryPoints)
{
    // The program functions belong to both program extensions, so the fragment one alone must
    // fetch them. The vertex attribute pointer must still be null, which holds only because the
    // test starts with a reset table.
    loadExtensionTable("GL_ARB_fragment_program", {}, everything);
    EXPECT_TRUE(gl.ARB_fragment_program);
    EXPECT_NE(gl.glProgramStringARB, nullptr);
    EXPECT_NE(gl.glProgramLocalParameter4fARB, nullptr);
    EXPECT_EQ(gl.glVertexAttrib4fARB, nullptr);
    EXPECT_EQ(fetched().size(), 19u);

    fetched().clear();
    loadExtensionTable("GL_ARB_vertex_program", {}, everything);
    // The set was cleared, so the 19 shared names are asked for again, together with 43 of the
    // vertex extension: 62 in all.
    EXPECT_EQ(fetched().size(), 19u + 43u);
    EXPECT_NE(gl.glVertexAttrib4fARB, nullptr);
}

TEST_F(GLExtensionTable, BlendEquationWithEitherExtension)
{
    for (const char* name : {"GL_EXT_blend_minmax", "GL_EXT_blend_subtract"}) {
        // Without this reset the pointer from the first name would satisfy the check for the
        // second.
        gl = GLExtensions();
        loadExtensionTable(name, {}, everything);
        EXPECT_TRUE(gl.EXT_blend_equation) << name;
        EXPECT_NE(gl.glBlendEquationEXT, nullptr) << name;
    }
}

TEST_F(GLExtensionTable, EveryNameIsChecked)
{
    std::string all;
// The list header is expanded here with macros that append each extension name and a space, and
// with entry points expanding to nothing. The result is one string that holds every name the table
// knows.
#define GL_EXTENSION(flag, name) all += std::string(name) + " ";
#define GL_EXTENSION_ALIAS(flag, name) all += std::string(name) + " ";
#define GL_ENTRY(group, type, function)
#include "renderer/gl/GLExtensionList.h"
#undef GL_EXTENSION
#undef GL_EXTENSION_ALIAS
#undef GL_ENTRY
    int names = 0;
    // Each name adds exactly one space, so counting spaces counts names. A new line in the list
    // changes the sum and must be matched here.
    for (char c : all) names += c == ' ';
    EXPECT_EQ(names, 64 + 1);  // and the framebuffer object extension of the render targets
    loadExtensionTable(all.c_str(), {}, everything);
    EXPECT_TRUE(gl.NV_vertex_array_range);
    EXPECT_TRUE(gl.WGL_ATI_pixel_format_float);
    EXPECT_TRUE(gl.EXT_framebuffer_object);
    EXPECT_NE(gl.glGenFramebuffersEXT, nullptr);
}

}  // namespace
