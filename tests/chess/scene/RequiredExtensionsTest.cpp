// The text of the "Missing extensions" box.
#include <gtest/gtest.h>

#include "chess/scene/RequiredExtensions.h"

TEST(RequiredExtensionsTest, NamesTheSupportedAndTheMissing)
{
    // One unsupported entry among four is enough to make the box necessary.
    const RequiredExtension extensions[] = {
        {"GL_ARB_vertex_program", true},
        {"GL_ARB_fragment_program", true},
        {"GL_EXT_texture3D", true},
        {"GL_EXT_framebuffer_object", false},
    };
    String text;
    ASSERT_TRUE(missingExtensionsText(extensions, 4, text));
    // Supported names come first and missing ones after, each on its own line and in the order of
    // the array. The comparison is exact, so a change to wording or line breaks fails here.
    EXPECT_STREQ(text.getText(),
                 "The following required OpenGL extensions are supported:\n\n"
                 "GL_ARB_vertex_program\nGL_ARB_fragment_program\nGL_EXT_texture3D\n"
                 "\nToo bad, these required OpenGL extensions aren't supported by the graphic card and driver "
                 "you're using:\n\n"
                 "GL_EXT_framebuffer_object\n"
                 "\nThis application will now exit.");
}

TEST(RequiredExtensionsTest, NothingMissing)
{
    const RequiredExtension extensions[] = {{"GL_ARB_vertex_program", true}, {"GL_EXT_texture3D", true}};
    String text;
    // Text set beforehand shows that the function leaves its output alone when it returns false,
    // instead of clearing it.
    text.assign("untouched");
    EXPECT_FALSE(missingExtensionsText(extensions, 2, text));
    EXPECT_STREQ(text.getText(), "untouched");
}
