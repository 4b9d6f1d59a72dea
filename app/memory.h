// memory.h: the program's zero-filling allocation and its release.
#pragma once
#include <cstddef>

// A zero-filled block of size bytes (1 byte when size is 0), or null.
void* memAlloc(size_t size);
// Releases a block from memAlloc; null is ignored.
void memFree(void* block);
