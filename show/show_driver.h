// show_driver.h: the per-frame show driver: clock and statistics, the music start,
// following the player's order and row, the scene table, the timed events and the two
// drawing passes.
#pragma once

// Runs one frame; always true (false would end the main loop).
bool runFrame();
// The drawing half of a frame: clear, zoom and projection, the 3D pass, the 2D pass.
void drawFrame();

// Each sets its event's flag and stores the current showTime as its start time;
// starting a running event restarts it.
void startFlash();
void startZoom();
void startOffbeatPulse();
void startBeatPulse();
