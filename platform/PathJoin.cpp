// Joining a folder and a name.
#include "platform/PathJoin.h"

#include <cstring>

// "data" and "a/b" give "data/a/b" where the separator is "/"; a null name counts as empty,
// leaving the folder with its separator.
String joinPath(const char* folder, const char* name)
{
    String path;
    if (folder && *folder) {
        path.assign(folder);
        const char last = folder[std::strlen(folder) - 1];
        if (last != '/' && last != pathSeparator[0]) path.append(pathSeparator);
    }
    String rest;
    rest.assign(name ? name : "");
#ifdef _WIN32
    rest.replace("/", pathSeparator);
#endif
    path.append(rest);
    return path;
}
