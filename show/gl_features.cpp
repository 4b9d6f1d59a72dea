// gl_features.cpp: reads a context's version and extension strings.
#include "show/gl_features.h"

#include <cstdio>
#include <cstring>

namespace {

// The extension list is names separated by spaces; a name must match whole.
bool listsExtension(const char* extensions, const char* name)
{
    const size_t length = std::strlen(name);
    for (const char* at = extensions; at != nullptr && (at = std::strstr(at, name)) != nullptr;
         at += length) {
        const bool startsName = at == extensions || at[-1] == ' ';
        const bool endsName = at[length] == '\0' || at[length] == ' ';
        if (startsName && endsName)
            return true;
    }
    return false;
}

} // namespace

bool filtersFloatTextures(const char* version, const char* extensions)
{
    int major = 0, minor = 0;
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2)
        return false;
    if (major >= 3)
        return true;
    const bool edgeClamp = major > 1 || minor >= 2;
    return edgeClamp && listsExtension(extensions, "GL_ARB_texture_float");
}
