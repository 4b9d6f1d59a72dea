// show_driver.h: the per-frame show driver: clock and statistics, the music start,
// following the player's order and row, the scene table, the timed events and the two
// drawing passes. Depends on: show_state, render_setup, overlays, the 3D layer pass,
// the player's position queries, the frame timer.
#pragma once

// Runs one frame; always true (false would end the main loop).
bool runFrame();

// Each sets its event's flag and stores the current showTime as its start time;
// starting a running event restarts it.
void startFlash();
void startZoom();
void startOffbeatPulse();
void startBeatPulse();
