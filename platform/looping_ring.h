// looping_ring.h: the wave device's play cursors that need no sound card (the null device on
// the counter clock, and the virtual clock) and the hand-over of played bytes to the capture
// sink (waveDeviceSetCaptureSink). One device at a time.
#pragma once
#include <cstdint>

// The ring (byteCount bytes) starts looping at frameRate frames per second; both cursors
// count from now.
void startLoopingRing(const int16_t* ring, int32_t byteCount, int32_t frameRate);
// Playing has stopped; the ring is no longer read.
void stopLoopingRing();
// Bytes played since the start, by the counter clock.
int64_t counterClockCursor();
// Bytes played since the start, by the virtual clock; the bytes passed since the last call
// go to the capture sink first, before the player can refill that part of the ring.
int64_t virtualClockCursor();
