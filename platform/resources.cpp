// resources.cpp: lookup of embedded resources by id, over the table that the build
// generates from assets/ plus any resources registered at run time.
#include "platform/platform.h"

#include <map>

extern const EmbeddedResource embeddedResources[];
extern const int embeddedResourceCount;

namespace {
// Resources registered at run time; they take precedence over the embedded table.
std::map<int, EmbeddedResource>& registeredResources()
{
    static std::map<int, EmbeddedResource> resources;
    return resources;
}
} // namespace

void platformRegisterResource(int id, const unsigned char* bytes, int32_t size)
{
    registeredResources()[id] = EmbeddedResource{id, bytes, size};
}

bool platformFindResource(int id, const unsigned char** bytes, int32_t* size)
{
    const EmbeddedResource* found = nullptr;
    auto registered = registeredResources().find(id);
    if (registered != registeredResources().end())
        found = &registered->second;
    for (int i = 0; !found && i < embeddedResourceCount; ++i)
        if (embeddedResources[i].id == id)
            found = &embeddedResources[i];
    *bytes = found ? found->bytes : nullptr;
    *size = found ? found->size : 0;
    return found != nullptr;
}
