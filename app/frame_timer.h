// frame_timer.h: the high-resolution frame clock. One instance, frameTimer, lives as long
// as the GL window (created by createGLWindow, deleted by destroyGLWindow).
#pragma once
#include <cstdint>

class FrameTimer {
public:
    FrameTimer();
    void restart();
    bool readCounter();
    void update();

    int64_t frequency;    // counts per second
    int64_t startCount;   // counter at the last restart
    int64_t nowCount;     // counter at the last readCounter
    double frequencyReal; // frequency converted
    double startReal;     // startCount converted
    double nowReal;       // nowCount converted
    double originReal;    // startReal at construction: the timer's zero point
    double readOverhead;  // counts between two back-to-back reads at construction
    float elapsedSeconds; // zero point to the last update
    float deltaSeconds;   // previous restart to the last update, less readOverhead
};

extern FrameTimer* frameTimer;

// Creates frameTimer (null if it cannot be allocated) and deletes it again.
void createFrameTimer();
void deleteFrameTimer();

// The show's frame clock over frameTimer: updates it and gives its elapsedSeconds; false
// while there is no frameTimer.
bool readFrameTimer(float* seconds);
