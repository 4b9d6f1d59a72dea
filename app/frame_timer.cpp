// frame_timer.cpp: FrameTimer over the platform counter, and the one frameTimer's
// creation and deletion.
#include "app/frame_timer.h"

#include "app/memory.h"
#include "platform/platform.h"

#include <new>

FrameTimer* frameTimer = nullptr;

FrameTimer::FrameTimer()
{
    frequency = platformCounterFrequency();
    frequencyReal = static_cast<double>(frequency);
    restart();
    readCounter();
    readOverhead = static_cast<double>(nowCount - startCount);
    originReal = startReal;
    elapsedSeconds = 0.0f;
    deltaSeconds = 0.0f;
}

void FrameTimer::restart()
{
    startCount = platformCounter();
    startReal = static_cast<double>(startCount);
}

bool FrameTimer::readCounter()
{
    nowCount = platformCounter();
    nowReal = static_cast<double>(nowCount);
    return true;
}

void FrameTimer::update()
{
    readCounter();
    deltaSeconds = static_cast<float>((nowReal - startReal - readOverhead) / frequencyReal);
    elapsedSeconds = static_cast<float>((nowReal - originReal) / frequencyReal);
    restart();
}

void createFrameTimer()
{
    void* block = memAlloc(sizeof(FrameTimer));
    frameTimer = block ? new (block) FrameTimer() : nullptr;
}

void deleteFrameTimer()
{
    if (!frameTimer)
        return;
    frameTimer->~FrameTimer();
    memFree(frameTimer);
    frameTimer = nullptr;
}

bool readFrameTimer(float* seconds)
{
    if (!frameTimer)
        return false;
    frameTimer->update();
    *seconds = frameTimer->elapsedSeconds;
    return true;
}
