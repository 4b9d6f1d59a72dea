// resource_stream.cpp: the five stream operations over an embedded resource.
#include "app/resource_stream.h"

#include "app/memory.h"
#include "platform/platform.h"

#include <cstring>

ResourceStream* openResource(const void* name)
{
    auto* stream = static_cast<ResourceStream*>(memAlloc(sizeof(ResourceStream)));
    if (!stream)
        return nullptr;
    int id = static_cast<int>(reinterpret_cast<intptr_t>(name));
    platformFindResource(id, &stream->bytes, &stream->byteCount);
    stream->readPosition = 0;
    return stream;
}

int32_t closeResource(ResourceStream* stream)
{
    memFree(stream);
    return 0;
}

int32_t readResource(void* destination, int32_t count, ResourceStream* stream)
{
    if (count <= 0)
        return 0;
    int32_t left = stream->byteCount - stream->readPosition;
    if (count >= left)
        count = left;
    if (count <= 0)
        return 0; // also keeps a missing resource's null bytes away from memcpy
    std::memcpy(destination, stream->bytes + stream->readPosition, static_cast<size_t>(count));
    stream->readPosition += count;
    return count;
}

ResourceStream* seekResource(ResourceStream* stream, int32_t offset, int8_t origin)
{
    // Computed in 64 bits so that no offset can overflow; a position below 0 lands on 0.
    int64_t position = stream->readPosition;
    if (origin == 0)
        position = offset;
    else if (origin == 1)
        position = int64_t{stream->readPosition} + offset;
    else if (origin == 2)
        position = int64_t{stream->byteCount} + offset;
    if (position > stream->byteCount)
        position = stream->byteCount;
    if (position < 0)
        position = 0;
    stream->readPosition = static_cast<int32_t>(position);
    return stream;
}

int32_t tellResource(ResourceStream* stream)
{
    return stream->readPosition;
}
