// allocation.h: the player's zero-filling allocation over the program's heap (the C heap
// until the program sets its own), with a switch that lets tests make allocations fail.
#pragma once
#include <cstddef>

// A zero-filled block of count x size bytes, or null (also on overflow of the product).
void* musicAlloc(size_t count, size_t size);
// Releases a block from musicAlloc; null is ignored.
void musicFree(void* block);

// The heap the player allocates from: allocZeroed returns a zero-filled block of the given
// size or null, release takes it back (null is ignored). Nulls go back to the C heap.
void setMusicMemory(void* (*allocZeroed)(size_t size), void (*release)(void* block));

// Makes the allocation after `successes` more succeed fail, and every one after it;
// -1 turns failures off. For tests of the clean-up paths.
void failMusicAllocationsAfter(int successes);
