// allocation.h: the player's zero-filling allocation, with a switch that lets tests make
// allocations fail.
#pragma once
#include <cstddef>

// A zero-filled block of count x size bytes, or null (also on overflow of the product).
void* musicAlloc(size_t count, size_t size);
// Releases a block from musicAlloc; null is ignored.
void musicFree(void* block);

// Makes the allocation after `successes` more succeed fail, and every one after it;
// -1 turns failures off. For tests of the clean-up paths.
void failMusicAllocationsAfter(int successes);
