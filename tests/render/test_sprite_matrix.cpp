// Render tests of the sprite batch's CPU matrix: chains of translations, rotations and
// scales as the layers build them come out as GL's own matrix stack makes them, and
// corners land where that matrix puts them.
#include <cmath>
#include <string>
#include <vector>

#include "layer_render_fixture.h"
#include "show/layers/sprite_matrix.h"

namespace {

using SpriteMatrixTest = LayerRenderTest;

// One transform of a chain. For 't' and 's', a, b and c are the x, y and z amounts; for 'r', a is
// the angle in degrees and b, c, d the axis, as glRotatef takes them. d defaults to 0 and is read
// only by rotations.
struct Step {
    char kind; // 't'ranslate, 'r'otate, 's'cale
    float a, b, c, d = 0;
};

struct Chain {
    std::string name;
    std::vector<Step> steps;
};

// Applies the steps to an identity matrix in list order through the CPU matrix functions. Any kind
// other than 't' or 'r' falls through to a scale, so a mistyped kind silently scales.
SpriteMatrix cpuMatrix(const Chain& chain)
{
    SpriteMatrix m = identityMatrix();
    for (const Step& s : chain.steps) {
        if (s.kind == 't')
            translateMatrix(m, s.a, s.b, s.c);
        else if (s.kind == 'r')
            rotateMatrix(m, s.a, s.b, s.c, s.d);
        else
            scaleMatrix(m, s.a, s.b, s.c);
    }
    return m;
}

// Replays the same steps on GL's modelview stack and reads the 16 floats back into a SpriteMatrix,
// so both builds can be compared element by element. It needs the fixture's current GL context.
SpriteMatrix glMatrix(const Chain& chain)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (const Step& s : chain.steps) {
        if (s.kind == 't')
            glTranslatef(s.a, s.b, s.c);
        else if (s.kind == 'r')
            glRotatef(s.a, s.b, s.c, s.d);
        else
            glScalef(s.a, s.b, s.c);
    }
    SpriteMatrix m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.m);
    // Resets the modelview matrix so the chain just read leaves no transform behind for the next
    // chain or for later drawing.
    glLoadIdentity();
    return m;
}

// The billboard chains of the layers, with angles and distances of the show's size.
const std::vector<Chain> chains = {
    {"star dome",
     {{'t', 0, -0.25f, -16.3f},
      {'r', 17.5f, 1, 1, 1},
      {'r', 213.4f, 0, 1, 0},
      {'r', -38.2f, 1, 0, 0},
      {'t', 0, 0, 232},
      {'r', 38.2f, 1, 0, 0},
      {'r', -213.4f, 0, 1, 0},
      {'r', -17.5f, 1, 1, 1},
      {'s', 7.25f, 7.25f, 1}}},
    {"globe",
     {{'t', 0, -0.25f, -14.9f},
      {'r', -12.0f, 1, 1, 1},
      {'r', 400.3f, 0, 1, 0},
      {'r', -25.1f, 1, 0, 0},
      {'t', 0, 0, 6},
      {'r', 25.1f, 1, 0, 0},
      {'r', -400.3f, 0, 1, 0},
      {'r', 12.0f, 1, 1, 0},
      {'r', 311.0f, 0, 0, 1},
      {'s', 0.6f, 0.6f, 0}}},
    {"lattice",
     {{'t', 0, -0.25f, -6},
      {'r', 170.0f, 1, 0, 0.5f},
      {'r', -95.0f, 0.5f, 1, 0},
      {'t', 3.1f, -2.9f, 4.4f},
      {'r', 95.0f, 0.5f, 1, 0},
      {'r', -170.0f, 1, 0, 0.5f},
      {'s', 0.12f, 0.12f, 1}}},
    {"negative scale", {{'t', 12.0f, -7.5f, -3.0f}, {'s', -0.4f, -0.4f, 1}}},
    {"logo slices", {{'t', -20.1f, 4.375f, -18}, {'r', -5, 1, 0, 0}, {'s', 2, 2, 1}, {'t', 0, 0, 0.25f}}},
};

TEST_F(SpriteMatrixTest, ChainsComeOutAsGLBuildsThem)
{
    for (const Chain& chain : chains) {
        const SpriteMatrix cpu = cpuMatrix(chain);
        const SpriteMatrix gl = glMatrix(chain);
        for (int n = 0; n < 16; ++n) {
            // The tolerance is absolute for small elements and relative for large ones. For
            // example, the star dome's 232 translation gives an element near 232 a tolerance of
            // 2e-5 * 232 ≈ 0.0046, while an element of 0.3 keeps 2e-5.
            const float scale = std::fmax(1.0f, std::fabs(gl.m[n]));
            EXPECT_NEAR(cpu.m[n], gl.m[n], 2e-5f * scale) << chain.name << ", element " << n;
        }
    }
}

// The last step called acts first on the point, as in GL. Corner (1, 1) at z 0 scales to (2, 3),
// rotates to (-3, 2) and translates to (-2, 4, 3).
TEST(SpriteMatrix, CornersAreTransformedAsFlatPoints)
{
    SpriteMatrix m = identityMatrix();
    translateMatrix(m, 1, 2, 3);
    rotateMatrix(m, 90, 0, 0, 1); // x -> y, y -> -x
    scaleMatrix(m, 2, 3, 5);      // z scale never shows on a flat corner
    float eye[3] = {};
    transformCorner(m, 1, 1, eye);
    EXPECT_NEAR(eye[0], 1 - 3, 1e-6);
    EXPECT_NEAR(eye[1], 2 + 2, 1e-6);
    EXPECT_NEAR(eye[2], 3, 1e-6);
}

// Only an exact zero on both axes counts as collapsed. One zero axis leaves a line, and 1e-6 on
// both axes is tiny but not zero. The translation and rotation before the scale do not change the
// outcome.
TEST(SpriteMatrix, OnlyAScaleOfBothAxesToNothingCollapsesToAPoint)
{
    for (auto [x, y, collapses] : {std::tuple{0.0f, 0.0f, true}, std::tuple{0.0f, 1.0f, false},
                                   std::tuple{1.0f, 0.0f, false}, std::tuple{1e-6f, 1e-6f, false}}) {
        SpriteMatrix m = identityMatrix();
        translateMatrix(m, 4, 5, -6);
        rotateMatrix(m, 33, 1, 1, 1);
        scaleMatrix(m, x, y, 1);
        EXPECT_EQ(collapsesToPoint(m), collapses) << x << " x " << y;
    }
}

// A rotation about a zero-length axis must leave every element bit-for-bit as before, so the
// comparison is exact rather than near.
TEST(SpriteMatrix, AZeroAxisLeavesTheMatrix)
{
    SpriteMatrix m = identityMatrix();
    translateMatrix(m, 1, 2, 3);
    const SpriteMatrix before = m;
    rotateMatrix(m, 45, 0, 0, 0);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(m.m[n], before.m[n]);
}

} // namespace
