// allocation.h: the player's zero-filling allocation over a program's heap (the C heap
// unless the program hands the player its own).
#pragma once
#include <cstddef>

namespace kelpplay {

// A heap: allocZeroed returns a zero-filled block of the given size or null, release takes
// it back (null is ignored). A record without both is the C heap.
struct MusicMemory {
    void* (*allocZeroed)(size_t size);
    void (*release)(void* block);
};

// A zero-filled block of count x size bytes, or null (also on overflow of the product).
void* musicAlloc(const MusicMemory& memory, size_t count, size_t size);
// Releases a block from musicAlloc of the same heap; null is ignored.
void musicFree(const MusicMemory& memory, void* block);

} // namespace kelpplay
