// Picture comparison: mean squared error over the red, green and blue channels.
#include "tools/capture_compare/picture_difference.h"

#include <cmath>
#include <cstdlib>
#include <limits>

PictureDifference comparePictures(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after)
{
    // pixels is taken from the length of before; the fields are pixels, changedPixels,
    // squaredError and largestChange, in that order.
    PictureDifference d = {static_cast<int64_t>(before.size() / 3), 0, 0, 0};
    for (size_t p = 0; p + 2 < before.size() && p + 2 < after.size(); p += 3) {
        bool changed = false;
        for (size_t c = p; c < p + 3; ++c) {
            // The bytes are promoted to int before subtracting, so the difference can be negative
            // and abs gives 0..255; 10 against 25 gives 15 and adds 225 to squaredError.
            const int32_t change = std::abs(before[c] - after[c]);
            d.squaredError += static_cast<double>(change) * change;
            d.largestChange = change > d.largestChange ? change : d.largestChange;
            changed = changed || change != 0;
        }
        // A pixel counts once however many of its channels changed.
        d.changedPixels += changed;
    }
    return d;
}

void addDifference(PictureDifference& total, const PictureDifference& part)
{
    total.pixels += part.pixels;
    total.changedPixels += part.changedPixels;
    total.squaredError += part.squaredError;
    total.largestChange = part.largestChange > total.largestChange ? part.largestChange : total.largestChange;
}

double psnr(const PictureDifference& d)
{
    if (d.squaredError == 0 || d.pixels == 0)
        return std::numeric_limits<double>::infinity();
    // The mean is taken over channels, hence the factor 3: 100 pixels with squaredError 300 give a
    // mean of 1 and 10 * log10(65025), about 48.13 dB.
    const double meanSquaredError = d.squaredError / (static_cast<double>(d.pixels) * 3);
    return 10 * std::log10(255.0 * 255.0 / meanSquaredError);
}

double changedShare(const PictureDifference& d)
{
    // No pixels gives 0 instead of dividing by zero.
    return d.pixels == 0 ? 0 : static_cast<double>(d.changedPixels) / static_cast<double>(d.pixels);
}
