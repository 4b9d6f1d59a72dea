// logoRingLayer: the logo text set on a sphere, one line per latitude and one character
// per 4 degrees of longitude, light blue from the front and orange-red from behind.
#pragma once
#include <cstdint>

void drawLogoRingLayer();

// Sphere radius, throbbing with the off-beat pulse (7.5 between pulses); elapsed is
// showTime - offbeatPulseStartTime.
float logoRingRadius(float elapsed, float pulse);

// Latitude and longitude offset, in degrees, of the character cell at column and line.
float logoRingLatitude(int line);
float logoRingLongitude(int column);
