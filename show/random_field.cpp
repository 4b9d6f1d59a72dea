// random_field.cpp: the generator step, sine/cosine and the particle field.
#include "show/random_field.h"

#include <cmath>

uint32_t randomState = 0xD000D49Du;
int32_t particleCount = maxParticles;

float particleElevation[maxParticles];
float particleAzimuth[maxParticles];
float particleGlowSize[maxParticles];
float particleX[maxParticles];
float particleY[maxParticles];
float particleDepth[maxParticles];
float particleScale[maxParticles];

int32_t nextRandom(uint32_t carryIn)
{
    const uint32_t s = randomState;
    // Right rotation by 11 of the 33-bit value carryIn:s.
    const uint32_t d = (s >> 11) | ((carryIn & 1u) << 21) | (s << 22);
    const uint32_t k = (s >> 10) & 1u;
    uint32_t a = s + 0x11u + k;
    a = (a & 0xFFFF0000u) | ((a ^ d) & 0x0000FFFFu);
    a = a * d;
    a = a ^ d;
    randomState = a;
    return static_cast<int32_t>(a);
}

double cosine(float angle)
{
    return std::cos(static_cast<double>(angle));
}

double sine(float angle)
{
    return std::sin(static_cast<double>(angle));
}

float fieldRadius(int32_t draw)
{
    double radius = draw * 0.01;
    if (radius < 5.0) {
        radius += fieldDepth * 2.0;
    }
    return static_cast<float>(radius);
}

void buildParticleField()
{
    const int32_t depthSteps = static_cast<int32_t>(fieldDepth * 100.0f);
    const int32_t wideCount = (maxParticles / 6) * 4;
    for (int32_t i = 0; i < particleCount; ++i) {
        const int32_t elevationRange = i < wideCount ? 450 : 20;
        particleElevation[i] = static_cast<float>((nextRandom(1) % elevationRange) * 0.1);
        particleAzimuth[i] = static_cast<float>((nextRandom() % 700) * 0.1 + 180.0);
        particleGlowSize[i] = static_cast<float>((nextRandom() % 800) * 0.01 + 4.0);
        const float radius = fieldRadius(nextRandom() % depthSteps);
        const float angle = static_cast<float>((nextRandom(0) % 36000) * 0.01);
        particleX[i] = static_cast<float>(cosine(angle) * radius);
        particleY[i] = static_cast<float>(sine(angle) * (radius * 0.625));
        particleDepth[i] = static_cast<float>((nextRandom(0) % depthSteps) * 0.01 + fieldDepth * 0.25);
        particleScale[i] = static_cast<float>((nextRandom() % 700) * 0.001 + 0.2);
    }
}
