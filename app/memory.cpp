// memory.cpp: memAlloc and memFree over the platform's zero-filled blocks.
#include "app/memory.h"
#include "platform/platform.h"

void* memAlloc(size_t size)
{
    return platformAllocZeroed(size);
}

void memFree(void* block)
{
    platformFree(block);
}
