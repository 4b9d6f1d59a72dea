// frame_store.cpp: one worker thread fed one frame at a time through a mutex and a condition.
#include "app/frame_store.h"

#include <system_error>
#include <utility>

namespace {

void storeFrames(FrameStore* frames)
{
    std::unique_lock<std::mutex> lock(frames->mutex);
    for (;;) {
        frames->changed.wait(lock, [&] { return frames->handedFrame >= 0 || frames->ending; });
        if (frames->handedFrame < 0)
            return; // ending, and nothing left to store
        const int64_t frame = frames->handedFrame;
        const std::vector<unsigned char>& pixels = frames->buffers[1 - frames->filling];
        lock.unlock();
        std::string failure;
        const bool stored = frames->store(frame, pixels, &failure);
        lock.lock();
        if (!stored) {
            frames->failure = std::move(failure);
            frames->failed = true;
        }
        frames->handedFrame = -1;
        frames->changed.notify_all();
    }
}

// Waits until the worker has stored the frame it holds; false when a frame failed.
bool waitUntilIdle(FrameStore* frames, std::unique_lock<std::mutex>& lock)
{
    frames->changed.wait(lock, [&] { return frames->handedFrame < 0; });
    return !frames->failed;
}

} // namespace

bool startFrameStore(FrameStore* frames, size_t frameBytes, StoreFrame store)
{
    frames->store = std::move(store);
    for (std::vector<unsigned char>& buffer : frames->buffers)
        buffer.assign(frameBytes, 0);
    try {
        frames->worker = std::thread(storeFrames, frames);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

std::vector<unsigned char>& frameBuffer(FrameStore* frames)
{
    return frames->buffers[frames->filling];
}

bool handOverFrame(FrameStore* frames, int64_t frame)
{
    std::unique_lock<std::mutex> lock(frames->mutex);
    if (!waitUntilIdle(frames, lock))
        return false;
    frames->handedFrame = frame;
    frames->filling = 1 - frames->filling;
    frames->changed.notify_all();
    return true;
}

bool finishFrameStore(FrameStore* frames)
{
    if (!frames->worker.joinable())
        return !frames->failed;
    {
        std::unique_lock<std::mutex> lock(frames->mutex);
        waitUntilIdle(frames, lock);
        frames->ending = true;
        frames->changed.notify_all();
    }
    frames->worker.join();
    return !frames->failed;
}
