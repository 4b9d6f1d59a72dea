// Tests for the trio prism's vertices and colours (show/trio_prism.cpp).
#include <gtest/gtest.h>

#include "show/trio_prism.h"

namespace {

struct Point {
    float x, y, z;
};

Point vertex(int i)
{
    return {trioPrismVertices[i * 3], trioPrismVertices[i * 3 + 1], trioPrismVertices[i * 3 + 2]};
}

class TrioPrismTest : public ::testing::Test {
protected:
    void SetUp() override { buildTrioPrism(8.0f, 1.0f, 0.4f, 0.3f, 0.0f, 0.2f, 0.15f, 0.0f); }
};

TEST_F(TrioPrismTest, CornersMatchTheFigure)
{
    const Point p30f{3.4641f, 2.0f, 1.0f}, p150f{-3.4641f, 2.0f, 1.0f};
    const Point t90f{0.0f, 8.0f, 1.0f}, t210b{-6.9282f, -4.0f, 0.0f};
    const Point p270b{0.0f, -4.0f, 0.0f}, t330f{6.9282f, -4.0f, 1.0f};
    const struct {
        int index;
        Point expected;
    } cases[] = {
        {0, p30f},   {1, p30f},
        {2, t90f},   {3, p150f},                   // face quad 0, first corner twice
        {18, t210b}, {19, p270b},                  // back face quad 4
        {24, p30f},  {25, p150f},                  // wall 6 faces the open middle
        {56, t330f}, {59, {6.9282f, -4.0f, 0.0f}}, // wall 14
    };
    for (const auto& c : cases) {
        const Point v = vertex(c.index);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4) << "vertex " << c.index;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4) << "vertex " << c.index;
        EXPECT_EQ(v.z, c.expected.z) << "vertex " << c.index;
    }
}

TEST_F(TrioPrismTest, FacesTakeColourAAndWallsColourB)
{
    for (int i = 0; i < trioPrismVertexCount; ++i) {
        const bool face = i < 24;
        EXPECT_FLOAT_EQ(trioPrismColors[i * 3], face ? 0.4f : 0.2f) << i;
        EXPECT_FLOAT_EQ(trioPrismColors[i * 3 + 1], face ? 0.3f : 0.15f) << i;
        EXPECT_FLOAT_EQ(trioPrismColors[i * 3 + 2], 0.0f) << i;
    }
}

TEST_F(TrioPrismTest, EachFaceRepeatsItsFirstCorner)
{
    for (int quad = 0; quad < 6; ++quad) {
        const Point a = vertex(quad * 4), b = vertex(quad * 4 + 1);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
        EXPECT_EQ(a.z, quad < 3 ? 1.0f : 0.0f);
    }
}

} // namespace
