// memory.cpp: memAlloc and memFree over the C heap (zero-filled).
#include "app/memory.h"

#include <cstdlib>

void* memAlloc(size_t size)
{
    return std::calloc(size == 0 ? 1 : size, 1);
}

void memFree(void* block)
{
    std::free(block);
}
