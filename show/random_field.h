// random_field.h: the one pseudo-random generator, the double-precision sine and cosine
// every layer uses, and the 512-element particle field placing the star dome's glows and
// the tunnel's particles.
#pragma once
#include <cstdint>

extern uint32_t randomState; // starts at 0xD000D49D; never reseeded

// Advances randomState (carryIn is 0 or 1) and returns it as a signed integer.
int32_t nextRandom(uint32_t carryIn = 0);

// Radians in (single precision), double precision out.
double cosine(float angle);
double sine(float angle);

constexpr int32_t maxParticles = 512;
extern int32_t particleCount; // 512
constexpr float fieldDepth = 16.0f;

// The field as seven parallel arrays; see buildParticleField for the ranges.
extern float particleElevation[maxParticles]; // degrees, star dome
extern float particleAzimuth[maxParticles];   // degrees, star dome
extern float particleGlowSize[maxParticles];  // scale factor, star dome
extern float particleX[maxParticles];         // world units, tunnel
extern float particleY[maxParticles];         // world units, tunnel
extern float particleDepth[maxParticles];     // world units, positive away from the viewer
extern float particleScale[maxParticles];     // scale factor, tunnel

// The tunnel radius of one radius draw: draw x 0.01, lifted by 2 x fieldDepth below 5.
float fieldRadius(int32_t draw);

// Fills all seven arrays for elements 0..511 with 3,584 draws.
void buildParticleField();
