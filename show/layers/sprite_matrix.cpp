// The CPU model-view matrix of the sprite batch. The rotation is the one glRotatef
// documents (axis normalised, angle in degrees), its sine and cosine taken in float;
// products are taken in float, in the order GL's own matrix code takes them.
#include "show/layers/sprite_matrix.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// matrix = matrix x r for a 3 x 3 linear part r (row-major), leaving the translation.
void multiplyLinear(SpriteMatrix& matrix, const float r[9])
{
    float* m = matrix.m;
    float product[12];
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 4; ++row) {
            product[column * 4 + row] =
                m[row] * r[column] + m[4 + row] * r[3 + column] + m[8 + row] * r[6 + column];
        }
    }
    for (int n = 0; n < 12; ++n)
        m[n] = product[n];
}

} // namespace

SpriteMatrix identityMatrix()
{
    return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

void translateMatrix(SpriteMatrix& matrix, float x, float y, float z)
{
    float* m = matrix.m;
    for (int row = 0; row < 4; ++row)
        m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
}

void rotateMatrix(SpriteMatrix& matrix, float degrees, float x, float y, float z)
{
    if (degrees == 0)
        return;
    const float s = std::sin(static_cast<float>(degrees * pi / 180.0));
    const float c = std::cos(static_cast<float>(degrees * pi / 180.0));
    // A rotation about a coordinate axis gets exact zeros and ones off its plane, so long
    // chains of them (the map grid walks its whole plane without reloading) drift no more
    // than GL's own matrix does.
    if (y == 0 && z == 0 && x != 0) {
        const float t = x < 0 ? -s : s;
        const float r[9] = {1, 0, 0, 0, c, -t, 0, t, c};
        multiplyLinear(matrix, r);
        return;
    }
    if (x == 0 && z == 0 && y != 0) {
        const float t = y < 0 ? -s : s;
        const float r[9] = {c, 0, t, 0, 1, 0, -t, 0, c};
        multiplyLinear(matrix, r);
        return;
    }
    if (x == 0 && y == 0 && z != 0) {
        const float t = z < 0 ? -s : s;
        const float r[9] = {c, -t, 0, t, c, 0, 0, 0, 1};
        multiplyLinear(matrix, r);
        return;
    }
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 1e-4f)
        return; // no axis: GL leaves the matrix as it is
    x /= length;
    y /= length;
    z /= length;
    const float k = 1 - c;
    const float r[9] = {k * (x * x) + c,     k * (x * y) - z * s, k * (z * x) + y * s,
                        k * (x * y) + z * s, k * (y * y) + c,     k * (y * z) - x * s,
                        k * (z * x) - y * s, k * (y * z) + x * s, k * (z * z) + c};
    multiplyLinear(matrix, r);
}

void scaleMatrix(SpriteMatrix& matrix, float x, float y, float z)
{
    float* m = matrix.m;
    for (int row = 0; row < 4; ++row) {
        m[row] *= x;
        m[4 + row] *= y;
        m[8 + row] *= z;
    }
}

void transformCorner(const SpriteMatrix& matrix, float x, float y, float out[3])
{
    const float* m = matrix.m;
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * x + m[4 + row] * y + m[12 + row];
}

bool collapsesToPoint(const SpriteMatrix& matrix)
{
    const float* m = matrix.m;
    return m[0] == 0 && m[1] == 0 && m[2] == 0 && m[4] == 0 && m[5] == 0 && m[6] == 0;
}
