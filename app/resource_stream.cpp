// resource_stream.cpp: the five stream operations over an embedded resource, a memory
// stream over the resource's bytes.
#include "app/resource_stream.h"

#include "platform/platform.h"

using namespace kelpplay;

// Turns the name back into its integer id, asks the platform for that resource's bytes and count,
// and starts a memory stream over them in a zero-filled record. The resource starts as null bytes
// and a zero count, so the stream is empty unless the platform lookup fills them.
ResourceStream* openResource(const void* name)
{
    auto* stream = static_cast<ResourceStream*>(platformAllocZeroed(sizeof(ResourceStream)));
    if (!stream)
        return nullptr;
    // The name is an integer id carried in a pointer, as resourceName builds it, so it goes back
    // through intptr_t.
    const int id = static_cast<int>(reinterpret_cast<intptr_t>(name));
    MemoryBytes resource{nullptr, 0};
    const unsigned char* bytes = nullptr;
    platformFindResource(id, &bytes, &resource.byteCount);
    resource.bytes = bytes;
    startMemoryStream(stream, &resource);
    return stream;
}

// Frees only the stream record, not the resource's bytes; the result is 0 whatever happens.
int32_t closeResource(ResourceStream* stream)
{
    platformFree(stream);
    return 0;
}

int32_t readResource(void* destination, int32_t count, ResourceStream* stream)
{
    return readMemoryStream(destination, count, stream);
}

ResourceStream* seekResource(ResourceStream* stream, int32_t offset, int8_t origin)
{
    return seekMemoryStream(stream, offset, origin);
}

int32_t tellResource(ResourceStream* stream)
{
    return tellMemoryStream(stream);
}
