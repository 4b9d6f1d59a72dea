// memory_stream.cpp: the stream operations over bytes in memory.
#include "music/memory_stream.h"

#include <cstdlib>
#include <cstring>

namespace kelpplay {

// A null source, null bytes or a byte count of 0 or below gives an empty stream whose reads return
// 0.
void startMemoryStream(MemoryStream* stream, const MemoryBytes* source)
{
    stream->bytes = source ? static_cast<const unsigned char*>(source->bytes) : nullptr;
    stream->byteCount = source && source->bytes && source->byteCount > 0 ? source->byteCount : 0;
    stream->readPosition = 0;
}

// The name is taken to point at a MemoryBytes. The stream is zero-filled by calloc, and null is
// returned when allocation fails.
MemoryStream* openMemoryStream(const void* name)
{
    auto* stream = static_cast<MemoryStream*>(std::calloc(1, sizeof(MemoryStream)));
    if (stream)
        startMemoryStream(stream, static_cast<const MemoryBytes*>(name));
    return stream;
}

int32_t closeMemoryStream(MemoryStream* stream)
{
    std::free(stream);
    return 0;
}

int32_t readMemoryStream(void* destination, int32_t count, MemoryStream* stream)
{
    if (count <= 0)
        return 0;
    int32_t left = stream->byteCount - stream->readPosition;
    // The count is cut to the bytes left. With 10 bytes at position 8, a read of 4 copies 2 and
    // returns 2.
    if (count >= left)
        count = left;
    if (count <= 0)
        return 0; // also keeps empty data's null bytes away from memcpy
    std::memcpy(destination, stream->bytes + stream->readPosition, static_cast<size_t>(count));
    stream->readPosition += count;
    return count;
}

MemoryStream* seekMemoryStream(MemoryStream* stream, int32_t offset, int8_t origin)
{
    // Computed in 64 bits so that no offset can overflow; a position below 0 lands on 0.
    int64_t position = stream->readPosition;
    if (origin == 0)
        position = offset;
    else if (origin == 1)
        position = int64_t{stream->readPosition} + offset;
    else if (origin == 2)
        position = int64_t{stream->byteCount} + offset;
    // A target past the data lands on byteCount. An origin other than 0, 1 or 2 keeps the current
    // position, so with 10 bytes, origin 2 and offset -3 lead to 7.
    if (position > stream->byteCount)
        position = stream->byteCount;
    if (position < 0)
        position = 0;
    stream->readPosition = static_cast<int32_t>(position);
    return stream;
}

int32_t tellMemoryStream(MemoryStream* stream)
{
    return stream->readPosition;
}

} // namespace kelpplay
