// posix_memory.cpp: zero-filled blocks from the C heap.
#include "platform/platform.h"

#include <cstdlib>

void* platformAllocZeroed(size_t size)
{
    return std::calloc(size == 0 ? 1 : size, 1);
}

void platformFree(void* block)
{
    std::free(block);
}
