// resource_stream.cpp: the five stream operations over an embedded resource, a memory
// stream over the resource's bytes.
#include "app/resource_stream.h"

#include "platform/platform.h"

ResourceStream* openResource(const void* name)
{
    const int id = static_cast<int>(reinterpret_cast<intptr_t>(name));
    MemoryBytes resource{nullptr, 0};
    const unsigned char* bytes = nullptr;
    platformFindResource(id, &bytes, &resource.byteCount);
    resource.bytes = bytes;
    return openMemoryStream(&resource);
}

int32_t closeResource(ResourceStream* stream)
{
    return closeMemoryStream(stream);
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
