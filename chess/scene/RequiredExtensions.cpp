// The chess scene's required extensions and the box naming those missing.
#include "chess/scene/RequiredExtensions.h"

// Sorts the names into two newline-ended lists by their supported flag, keeping their order, then
// joins both under headings in text. With nothing missing, as when count is 0, it returns false
// and leaves text as it was.
bool missingExtensionsText(const RequiredExtension* extensions, int count, String& text)
{
    String supported, missing;
    for (int i = 0; i < count; i++) {
        String& list = extensions[i].supported ? supported : missing;
        list.append(extensions[i].name);
        list.append("\n");
    }
    if (missing.getLength() == 0) return false;
    text.assign("The following required OpenGL extensions are supported:\n\n");
    text.append(supported);
    text.append("\nToo bad, these required OpenGL extensions aren't supported by the graphic card and driver "
                "you're using:\n\n");
    text.append(missing);
    text.append("\nThis application will now exit.");
    return true;
}
