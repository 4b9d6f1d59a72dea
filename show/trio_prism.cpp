// trio_prism.cpp: builds the trio prism's 60 vertices and colours.
#include "show/trio_prism.h"

#include <cstring>

#include "show/random_field.h"

// buildTrioPrism fills both arrays with three floats per vertex (x y z, then red green blue), four
// vertices per quad, in quad-table order.
float trioPrismVertices[trioPrismVertexCount * 3];
float trioPrismColors[trioPrismVertexCount * 3];

namespace {

struct PlanePoint {
    float x, y;
};

// The six plane points, in the order the quad table below indexes them.
enum PointName { P30, P150, P270, T90, T210, T330 };

PlanePoint polarPoint(float radius, float angle)
{
    return {static_cast<float>(radius * cosine(angle)), static_cast<float>(radius * sine(angle))};
}

// Each quad: four (point, front?) corners. Quads 0..5 are the triangular faces (first
// corner repeated), 6..14 the side walls.
struct Corner {
    PointName point;
    bool front;
};
constexpr int quadCount = 15;
constexpr int faceQuadCount = 6;
// Each face repeats its first corner, so a triangle fills a four-corner slot and every quad gives
// four vertices: 15 × 4 = 60. Face k and walls 6 + 3k to 8 + 3k follow the edges of the same
// triangle, with front before back. The result is three triangular prisms that share the inner
// points.
constexpr Corner quadCorners[quadCount][4] = {
    {{P30, true}, {P30, true}, {T90, true}, {P150, true}},
    {{P150, true}, {P150, true}, {T210, true}, {P270, true}},
    {{P270, true}, {P270, true}, {T330, true}, {P30, true}},
    {{P30, false}, {P30, false}, {T90, false}, {P150, false}},
    {{P150, false}, {P150, false}, {T210, false}, {P270, false}},
    {{P270, false}, {P270, false}, {T330, false}, {P30, false}},
    {{P30, true}, {P150, true}, {P150, false}, {P30, false}},
    {{P150, true}, {T90, true}, {T90, false}, {P150, false}},
    {{T90, true}, {P30, true}, {P30, false}, {T90, false}},
    {{P150, true}, {P270, true}, {P270, false}, {P150, false}},
    {{P270, true}, {T210, true}, {T210, false}, {P270, false}},
    {{T210, true}, {P150, true}, {P150, false}, {T210, false}},
    {{P270, true}, {P30, true}, {P30, false}, {P270, false}},
    {{P30, true}, {T330, true}, {T330, false}, {P30, false}},
    {{T330, true}, {P270, true}, {P270, false}, {T330, false}},
};

} // namespace

void buildTrioPrism(float size, float depth, float redA, float greenA, float blueA, float redB, float greenB,
                    float blueB)
{
    // The P points lie at half the size, and the T points at the full size.
    const float inner = size * 0.5f;
    const PlanePoint points[6] = {
        polarPoint(inner, 0.5235988f), polarPoint(inner, 2.6179938f), polarPoint(inner, 4.712389f),
        polarPoint(size, 1.5707964f),  polarPoint(size, 3.6651917f),  polarPoint(size, 5.759587f),
    };
    // Everything is built in local arrays and copied whole at the end, so the globals change only
    // at the final memcpy.
    float vertices[trioPrismVertexCount * 3];
    float colors[trioPrismVertexCount * 3];
    int v = 0;
    for (int quad = 0; quad < quadCount; ++quad) {
        // The six triangle faces take colour A and the nine walls take colour B. Back corners sit
        // at z 0 and front corners at z depth.
        const bool face = quad < faceQuadCount;
        for (const Corner& corner : quadCorners[quad]) {
            const PlanePoint& p = points[corner.point];
            vertices[v * 3 + 0] = p.x;
            vertices[v * 3 + 1] = p.y;
            vertices[v * 3 + 2] = corner.front ? depth : 0.0f;
            colors[v * 3 + 0] = face ? redA : redB;
            colors[v * 3 + 1] = face ? greenA : greenB;
            colors[v * 3 + 2] = face ? blueA : blueB;
            ++v;
        }
    }
    std::memcpy(trioPrismVertices, vertices, sizeof vertices);
    std::memcpy(trioPrismColors, colors, sizeof colors);
}
