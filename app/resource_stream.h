// resource_stream.h: an in-memory stream over an embedded resource, read by the module
// loader through the five FileCallbacks operations.
#pragma once
#include "music/memory_stream.h"

#include <cstdint>

// The embedded resource's bytes, read as any bytes in memory are.
using ResourceStream = kelpplay::MemoryStream;

// A stream over resource `name` (an integer id), in a zero-filled record of the platform's
// heap; a missing resource reads as empty. Null only when the record cannot be allocated.
ResourceStream* openResource(const void* name);
int32_t closeResource(ResourceStream* stream);
// Copies up to count bytes to destination; returns how many were copied.
int32_t readResource(void* destination, int32_t count, ResourceStream* stream);
// origin 0: from the start, 1: from the current position, 2: from the end; the result
// is kept between 0 and byteCount. Returns the stream.
ResourceStream* seekResource(ResourceStream* stream, int32_t offset, int8_t origin);
int32_t tellResource(ResourceStream* stream);

// The integer id in the form the resource functions take as a name.
inline const void* resourceName(int id)
{
    return reinterpret_cast<const void*>(static_cast<intptr_t>(id));
}
