// The extension table: names, flags and entry points.
#include "renderer/gl/GLExtensions.h"

#include <cstring>
#include <string>

#include "platform/GLContext.h"

// Fills the global table gl by searching extension strings for names. loadExtensions gathers the
// strings of the current context and its window system; loadExtensionTable then expands
// GLExtensionList.h twice, first to set the flags and then to fetch the entry points of groups
// whose flag is set. The flags therefore have to be complete before the second pass.
bool isExtensionSupported(const char* extensions, const char* name)
{
    if (!extensions) return false;
    const size_t length = std::strlen(name);
    const char* at = extensions;
    while ((at = std::strstr(at, name)) != nullptr) {
        // The start of a longer name must not count: GL_EXT_texture found in GL_EXT_texture3D is
        // followed by '3', so the search goes on behind it.
        char after = at[length];
        if (after == ' ' || after == '\0') return true;
        at += length;
    }
    return false;
}

namespace {

bool lookUp(const char* name, const char* glString, const WindowSystemExtensions& windowSystem)
{
    if (std::strncmp(name, "WGL_", 4) != 0) return isExtensionSupported(glString, name);
    const bool found = isExtensionSupported(windowSystem.names, name) || isExtensionSupported(glString, name);
    if (found || windowSystem.wglNames) return found;
    // Another window system: its own names and features answer for WGL's.
    if (std::strcmp(name, "WGL_ARB_pixel_format") == 0) return glString != nullptr;
    if (std::strcmp(name, "WGL_EXT_swap_control") == 0) return windowSystem.swapControl;
    // Drops the four characters of WGL_, so WGL_ARB_multisample is looked up as
    // GLX_ARB_multisample.
    return isExtensionSupported(windowSystem.names, ("GLX_" + std::string(name + 4)).c_str());
}

}  // namespace

void loadExtensionTable(const char* glString, const WindowSystemExtensions& windowSystem, GLProcLoader loader)
{
#define GL_EXTENSION(flag, name) gl.flag = lookUp(name, glString, windowSystem);
// Keeps a flag that is already set. An alias has to follow its GL_EXTENSION line in the list,
// whose plain assignment would overwrite it.
#define GL_EXTENSION_ALIAS(flag, name) gl.flag = gl.flag || lookUp(name, glString, windowSystem);
#define GL_ENTRY(group, type, function)
#include "renderer/gl/GLExtensionList.h"
#undef GL_EXTENSION
#undef GL_EXTENSION_ALIAS
#undef GL_ENTRY

    // Set between the two passes, because the second one reads these flags as groups.
    gl.ARB_program = gl.ARB_vertex_program || gl.ARB_fragment_program;
    gl.EXT_blend_equation = gl.EXT_blend_minmax || gl.EXT_blend_subtract;

#define GL_EXTENSION(flag, name)
#define GL_EXTENSION_ALIAS(flag, name)
#define GL_ENTRY(group, type, function) \
    if (gl.group) gl.function = reinterpret_cast<type>(loader(#function));
#include "renderer/gl/GLExtensionList.h"
#undef GL_EXTENSION
#undef GL_EXTENSION_ALIAS
#undef GL_ENTRY

    // A driver may list the extension yet give no upload function; callers that test the flag then
    // never reach the null pointer.
    if (gl.ARB_texture_compression && !gl.glCompressedTexImage2DARB) gl.ARB_texture_compression = false;
}

void loadExtensions(NativeWindow* window)
{
    const char* glString = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    WindowSystemExtensions windowSystem;
    windowSystem.names = getWindowSystemExtensions(window);
    windowSystem.wglNames = WINDOW_SYSTEM_NAMES_WGL;
    windowSystem.swapControl = glString && hasSwapControl();
    loadExtensionTable(glString, windowSystem, getGLProcAddress);
}
