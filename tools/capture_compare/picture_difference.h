// How far one RGB picture is from another of the same size: the squared error summed over
// every channel, the pixels with any channel changed, and the largest channel change.
#pragma once
#include <cstdint>
#include <vector>

struct PictureDifference {
    int64_t pixels;        // pixels compared
    int64_t changedPixels; // pixels with at least one channel changed
    double squaredError;   // summed over all channels of all pixels
    int32_t largestChange; // of any one channel, 0..255
};

// Both pictures are width x height x 3 bytes; differing sizes are the caller's to refuse.
PictureDifference comparePictures(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after);

// Sums of several comparisons (a scene, a whole capture).
void addDifference(PictureDifference& total, const PictureDifference& part);

// Peak signal-to-noise ratio in dB for 8-bit channels; infinite for identical pictures.
double psnr(const PictureDifference& difference);
// Share of the compared pixels that changed, 0..1.
double changedShare(const PictureDifference& difference);
