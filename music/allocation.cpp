// allocation.cpp: zero-filling allocation for the song and the ring.
#include "music/allocation.h"

#include <cstdint>
#include <cstdlib>

namespace kelpplay {

namespace {
// Both functions must be set for the program's heap to be used; with either one missing,
// allocation and release both go to the C heap, so they stay paired.
bool ownHeap(const MusicMemory& memory)
{
    return memory.allocZeroed && memory.release;
}
} // namespace

void* musicAlloc(const MusicMemory& memory, size_t count, size_t size)
{
    // A zero count or size counts as 1, so count 0 with size 8 still asks for 8 bytes.
    const size_t items = count == 0 ? 1 : count;
    const size_t itemBytes = size == 0 ? 1 : size;
    // This check runs before the multiplication, so an overflowing product returns null.
    if (items > SIZE_MAX / itemBytes)
        return nullptr;
    return ownHeap(memory) ? memory.allocZeroed(items * itemBytes) : std::calloc(items * itemBytes, 1);
}

void musicFree(const MusicMemory& memory, void* block)
{
    if (ownHeap(memory))
        memory.release(block);
    else
        std::free(block);
}

} // namespace kelpplay
