// heap_tuning.cpp: the C library's trim threshold, raised for the software GL driver.
#include "app/heap_tuning.h"

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
constexpr int keptBytes = 64 * 1024 * 1024;
} // namespace

void keepFreedHeapForFrames()
{
#ifdef __GLIBC__
    // The software renderer frees its per-frame binning memory when a frame is finished and
    // takes it again for the next. glibc would return the top of the heap to the system each
    // time and fault every page back in: 4 to 10 ms of the main thread per frame, measured on
    // a 2-core virtual machine, more than drawing the frame costs. Up to 64 MB are kept.
    mallopt(M_TRIM_THRESHOLD, keptBytes);
#endif
}
