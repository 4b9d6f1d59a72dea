// test_picture_difference.cpp: the figures of capture_compare: PSNR over all three channels,
// the share of pixels with any channel changed, and totals over several pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/capture_compare/picture_difference.h"

namespace {

TEST(PictureDifference, IdenticalPicturesHaveInfinitePsnrAndNoChange)
{
    const std::vector<uint8_t> picture(30, 77);
    const PictureDifference d = comparePictures(picture, picture);
    EXPECT_TRUE(std::isinf(psnr(d)));
    EXPECT_EQ(changedShare(d), 0.0);
    EXPECT_EQ(d.pixels, 10);
}

TEST(PictureDifference, PsnrAveragesTheSquaredErrorOverEveryChannel)
{
    std::vector<uint8_t> before(100 * 3, 10);
    std::vector<uint8_t> after = before;
    after[4] = 13;   // pixel 1, green: off by 3
    after[299] = 14; // pixel 99, blue: off by 4
    const PictureDifference d = comparePictures(before, after);
    const double meanSquaredError = (9.0 + 16.0) / 300;
    EXPECT_NEAR(psnr(d), 10 * std::log10(255.0 * 255.0 / meanSquaredError), 1e-9);
    EXPECT_DOUBLE_EQ(changedShare(d), 0.02);
    EXPECT_EQ(d.largestChange, 4);
}

TEST(PictureDifference, TotalsWeighEachPixelOnce)
{
    const std::vector<uint8_t> plain(4 * 3, 0);
    std::vector<uint8_t> onePixel = plain;
    onePixel[0] = 255;
    PictureDifference total = {};
    addDifference(total, comparePictures(plain, onePixel));
    addDifference(total, comparePictures(plain, plain));
    EXPECT_EQ(total.pixels, 8);
    EXPECT_DOUBLE_EQ(changedShare(total), 1.0 / 8);
    EXPECT_NEAR(psnr(total), 10 * std::log10(24.0), 1e-9); // one full-scale error in 24 channels
    EXPECT_EQ(total.largestChange, 255);
}

} // namespace
