// virtual_frame.h: one frame of the show on the virtual clock, as the capture and the
// browser's still picture run it.
#pragma once
#include <cstdint>

// Runs frame n of fps: the clock at n / fps seconds, the player caught up with the device,
// then runFrame. Undrawn, the frame's GL calls run (drawing moves the show's state on) but
// an empty scissor box keeps every pixel out.
void runVirtualFrame(int64_t frame, int32_t fps, bool drawn);
