// frame_store.h: stores the capture's frames on a worker thread, one at a time and in the order
// drawn, while the main thread draws the next one. Two pixel buffers take turns: the main
// thread reads a frame into one while the worker stores the other, so a frame never waits for
// the one before it to be compressed or piped unless that takes longer than drawing.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Stores one frame (RGB rows, bottom row first); false with the reason in failure. Called on
// the worker thread only.
using StoreFrame =
    std::function<bool(int64_t frame, const std::vector<unsigned char>& pixels, std::string* failure)>;

struct FrameStore {
    StoreFrame store;
    std::vector<unsigned char> buffers[2];
    int filling = 0; // the buffer the main thread reads the next frame into
    std::thread worker;
    std::mutex mutex;
    std::condition_variable changed;
    int64_t handedFrame = -1; // the frame being stored; -1 while the worker waits for one
    bool ending = false;      // no more frames come: the worker ends once idle
    bool failed = false;      // a frame could not be stored; nothing more is
    std::string failure;      // why, written by the worker before it sets failed
};

// Starts the worker for frames of frameBytes; false when no thread can be started.
bool startFrameStore(FrameStore* frames, size_t frameBytes, StoreFrame store);
// The buffer to read the next frame into.
std::vector<unsigned char>& frameBuffer(FrameStore* frames);
// Hands the frame in frameBuffer to the worker once the one before it is stored; false (and
// the frame dropped) when an earlier frame could not be stored.
bool handOverFrame(FrameStore* frames, int64_t frame);
// Waits until every frame handed over is stored and ends the worker; false (the reason in
// failure) when one could not be.
bool finishFrameStore(FrameStore* frames);
