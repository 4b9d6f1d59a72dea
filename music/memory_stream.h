// memory_stream.h: the five stream operations over bytes in memory, which the one-call load
// of a song from bytes (loadModuleFromMemory) reads through.
#pragma once
#include <cstdint>

namespace kelpplay {

struct MemoryStream {
    int32_t byteCount;          // length of the data in bytes
    int32_t readPosition;       // next byte to read, 0 .. byteCount
    const unsigned char* bytes; // the data; never copied or freed
};

// Name for openMemoryStream: the bytes to read.
struct MemoryBytes {
    const void* bytes;
    int32_t byteCount;
};

// Points stream at source's bytes (none for a null source) and reads from their start.
void startMemoryStream(MemoryStream* stream, const MemoryBytes* source);
// A stream over the MemoryBytes that name points to, in a record of the C heap; null only
// when the record cannot be allocated.
MemoryStream* openMemoryStream(const void* name);
int32_t closeMemoryStream(MemoryStream* stream);
// Copies up to count bytes to destination; returns how many were copied.
int32_t readMemoryStream(void* destination, int32_t count, MemoryStream* stream);
// origin 0: from the start, 1: from the current position, 2: from the end; the result is
// kept between 0 and byteCount. Returns the stream.
MemoryStream* seekMemoryStream(MemoryStream* stream, int32_t offset, int8_t origin);
int32_t tellMemoryStream(MemoryStream* stream);

} // namespace kelpplay
