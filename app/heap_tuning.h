// heap_tuning.h: keeps the heap memory that the GL driver frees at the end of each frame for
// the next frame, instead of handing it back to the system.
#pragma once

// Once, before the first frame. Does nothing where the C library offers no such control.
void keepFreedHeapForFrames();
