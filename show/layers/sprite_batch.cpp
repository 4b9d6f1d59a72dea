// The sprite batch: eye-space corners in one interleaved client array, flushed before every
// GL state change. Whole quads go to the render path as quads (so wireframe drawing still outlines each
// quad); where black is invisible and a texture is bound, each quad becomes the outline of
// its picture, and the run goes as indexed triangles, a fan per polygon.
// Colours are red, green, blue only, as the layers give them: every vertex has alpha 1.
#include "show/layers/sprite_batch.h"

#include <GL/gl.h>

#include <cstring>

#include "show/layers/sprite_matrix.h"
#include "show/layers/sprite_outlines.h"
#include "show/render_path.h"

int64_t passDrawCalls = 0;
int64_t skippedSprites = 0;

namespace {

struct BatchVertex {
    float x, y, z;
    float s, t;
    float red, green, blue;
};

// 4,096 quads or 2,048 octagons a call: a full lattice takes two calls, and the array stays
// small. A fan of n corners takes 3 (n - 2) indices: fewer than 3 per corner.
constexpr int32_t batchCapacity = 16384;
BatchVertex vertices[batchCapacity];
int32_t pendingCount = 0;
uint16_t indices[batchCapacity * 3];
int32_t indexCount = 0; // above 0: the pending sprites are polygons

// The outline placed on each quad of the current corners, in the sprite's own plane; made
// again after any change of corners, texture coordinates or outline.
constexpr int32_t maxTrimmedQuads = 2;
struct PlacedPoint {
    float x, y, s, t;
};
struct PlacedOutline {
    int32_t pointCount; // -1: the quad is drawn whole
    PlacedPoint points[maxOutlinePoints];
};
PlacedOutline placedOutlines[maxTrimmedQuads];
int32_t placedQuadCount = -1; // -1: nothing placed for the current sources

// The GL state the pending sprites are drawn under; known = passed to GL in this pass (fog
// is read back when the pass begins).
struct TrackedState {
    bool blendKnown;
    uint32_t blendSource, blendDestination;
    bool fogOn;
    float fogStart, fogEnd;
    bool fogBlack;
    bool textureKnown;
    uint32_t texture;
};
TrackedState state = {};
constexpr float vertexAlpha = 1; // the colours are RGB
bool framebufferAlpha = true;    // until initSpriteBatch asks: the safe assumption
bool blackIsInvisible = false;

SpriteMatrix matrix = identityMatrix();
const float* cornerSource = nullptr;
const float* texCoordSource = nullptr;
const float* colorSource = nullptr;
const SpriteOutline* outlineSource = nullptr;
float currentColor[3] = {1, 1, 1};
bool colorSetInPass = false;

// Polygons instead of quads: black leaves the screen as it is, and the bound texture is
// one the layers' outlines describe (without textures every fragment has the vertex colour).
bool trimming()
{
    return blackIsInvisible && state.textureKnown && state.texture != 0;
}

void updateBlackRule()
{
    blackIsInvisible =
        state.blendKnown && blackLeavesScreenUnchanged({state.blendDestination, vertexAlpha, framebufferAlpha,
                                                        state.fogOn, state.fogBlack});
}

bool fogColorIsBlack(const FogState& fog)
{
    return fog.color[0] == 0 && fog.color[1] == 0 && fog.color[2] == 0;
}

bool cornersAreBlack(int32_t cornerCount)
{
    if (colorSource == nullptr) {
        return currentColor[0] == 0 && currentColor[1] == 0 && currentColor[2] == 0;
    }
    for (int32_t n = 0; n < cornerCount * 3; ++n) {
        if (colorSource[n] != 0)
            return false;
    }
    return true;
}

// Every corner lies in front of the eye at least fogEnd away: linear fog gives each fragment
// the fog colour (black wherever this is asked), whether the distance is taken along the
// view axis or radially. The margin covers the interpolation's rounding.
bool cornersFullyFogged(int32_t cornerCount)
{
    if (!state.fogOn || !(state.fogEnd > state.fogStart))
        return false;
    const float nearest = state.fogEnd + (state.fogEnd - state.fogStart) * 1e-3f;
    for (int32_t corner = 0; corner < cornerCount; ++corner) {
        float eye[3];
        transformCorner(matrix, cornerSource[corner * 2], cornerSource[corner * 2 + 1], eye);
        if (-eye[2] < nearest)
            return false;
    }
    return true;
}

const float* cornerColor(int32_t corner)
{
    return colorSource != nullptr ? &colorSource[corner * 3] : currentColor;
}

void appendVertex(float x, float y, float s, float t, const float* color)
{
    BatchVertex& v = vertices[pendingCount++];
    float eye[3];
    transformCorner(matrix, x, y, eye);
    v.x = eye[0];
    v.y = eye[1];
    v.z = eye[2];
    v.s = s;
    v.t = t;
    v.red = color[0];
    v.green = color[1];
    v.blue = color[2];
}

void appendCorner(int32_t corner)
{
    appendVertex(cornerSource[corner * 2], cornerSource[corner * 2 + 1], texCoordSource[corner * 2],
                 texCoordSource[corner * 2 + 1], cornerColor(corner));
}

// The outline on the quad from corner `first` on, through the affine map from texture
// coordinates to the sprite's plane that corners 0, 1 and 3 span. The points keep the
// quad's winding (a mirrored region reverses their order), so culling sees the same face.
// Whole (-1) when the map is degenerate or the outline leaves the quad's region.
PlacedOutline placeOutline(const SpriteOutline& outline, int32_t first)
{
    const float* p = &cornerSource[first * 2];
    const float* q = &texCoordSource[first * 2];
    const float ds1 = q[2] - q[0], dt1 = q[3] - q[1];
    const float ds3 = q[6] - q[0], dt3 = q[7] - q[1];
    const float det = ds1 * dt3 - ds3 * dt1;
    PlacedOutline placed = {-1, {}};
    if (det == 0)
        return placed;
    constexpr float slack = 1e-5f; // rounding of the region's corners
    for (int32_t n = 0; n < outline.pointCount; ++n) {
        const int32_t k = det > 0 ? n : outline.pointCount - 1 - n;
        const float s = outline.points[k * 2], t = outline.points[k * 2 + 1];
        const float a = ((s - q[0]) * dt3 - ds3 * (t - q[1])) / det;
        const float b = (ds1 * (t - q[1]) - (s - q[0]) * dt1) / det;
        if (a < -slack || a > 1 + slack || b < -slack || b > 1 + slack)
            return {-1, {}};
        placed.points[n] = {p[0] + a * (p[2] - p[0]) + b * (p[6] - p[0]),
                            p[1] + a * (p[3] - p[1]) + b * (p[7] - p[1]), s, t};
    }
    placed.pointCount = outline.pointCount;
    return placed;
}

// Sprites of more quads than maxTrimmedQuads are drawn whole from there on.
void placeOutlines(int32_t quadCount)
{
    const int32_t placed = quadCount < maxTrimmedQuads ? quadCount : maxTrimmedQuads;
    if (placed == placedQuadCount)
        return;
    placedQuadCount = placed;
    for (int32_t quad = 0; quad < placedQuadCount; ++quad)
        placedOutlines[quad] =
            outlineSource != nullptr ? placeOutline(*outlineSource, quad * 4) : PlacedOutline{-1, {}};
}

bool quadIsOneColour(int32_t first)
{
    if (colorSource == nullptr)
        return true;
    // Corners 0-2 against 1-3: all four alike.
    return std::memcmp(&colorSource[first * 3], &colorSource[(first + 1) * 3], 9 * sizeof(float)) == 0;
}

// A convex polygon of count vertices from the next vertex on, as a fan.
void appendFan(int32_t count)
{
    for (int32_t n = 1; n + 1 < count; ++n) {
        indices[indexCount++] = static_cast<uint16_t>(pendingCount);
        indices[indexCount++] = static_cast<uint16_t>(pendingCount + n);
        indices[indexCount++] = static_cast<uint16_t>(pendingCount + n + 1);
    }
}

void appendTrimmedQuad(int32_t quad)
{
    const int32_t first = quad * 4;
    const PlacedOutline* placed = quad < placedQuadCount ? &placedOutlines[quad] : nullptr;
    if (placed == nullptr || placed->pointCount < 0 || !quadIsOneColour(first)) {
        appendFan(4);
        for (int32_t corner = first; corner < first + 4; ++corner)
            appendCorner(corner);
        return;
    }
    appendFan(placed->pointCount);
    const float* color = cornerColor(first);
    for (int32_t n = 0; n < placed->pointCount; ++n) {
        const PlacedPoint& point = placed->points[n];
        appendVertex(point.x, point.y, point.s, point.t, color);
    }
}

} // namespace

bool blackLeavesScreenUnchanged(const BlackSpriteConditions& c)
{
    const bool destinationKept = c.blendDestination == GL_ONE ||
                                 (c.blendDestination == GL_SRC_ALPHA && c.sourceAlpha == 1) ||
                                 (c.blendDestination == GL_DST_ALPHA && !c.destinationAlpha);
    return destinationKept && (!c.fogOn || c.fogBlack);
}

void initSpriteBatch()
{
    framebufferAlpha = renderPath().framebufferHasAlpha();
}

void beginSpriteBatch()
{
    pendingCount = 0;
    indexCount = 0;
    state = {};
    // Fog is read back: a layer that never touches it draws under what the pass began with.
    const FogState fog = renderPath().fog();
    state.fogOn = fog.on;
    state.fogStart = fog.start;
    state.fogEnd = fog.end;
    state.fogBlack = fogColorIsBlack(fog);
    updateBlackRule();
    matrix = identityMatrix();
    colorSetInPass = false;
}

void endSpriteBatch()
{
    flushSprites();
    if (colorSetInPass)
        renderPath().setColor(currentColor[0], currentColor[1], currentColor[2]);
}

void flushSprites()
{
    if (pendingCount == 0)
        return;
    const VertexSource source = {&vertices[0].x,     3, false, &vertices[0].s, &vertices[0].red, 3,
                                 sizeof(BatchVertex)};
    RenderPath& path = renderPath();
    path.loadIdentity();
    if (indexCount > 0)
        path.drawIndexed(source, indices, indexCount);
    else
        path.draw(Primitive::quads, source, pendingCount);
    ++passDrawCalls;
    pendingCount = 0;
    indexCount = 0;
}

void setSpriteBlend(uint32_t source, uint32_t destination)
{
    if (state.blendKnown && state.blendSource == source && state.blendDestination == destination)
        return;
    flushSprites();
    renderPath().setBlend(source, destination);
    state.blendKnown = true;
    state.blendSource = source;
    state.blendDestination = destination;
    updateBlackRule();
}

void enableSpriteFog(float start, float end)
{
    if (state.fogOn && state.fogStart == start && state.fogEnd == end)
        return;
    flushSprites();
    renderPath().enableFog(start, end);
    state.fogOn = true;
    state.fogStart = start;
    state.fogEnd = end;
    state.fogBlack = fogColorIsBlack(renderPath().fog());
    updateBlackRule();
}

void disableSpriteFog()
{
    if (!state.fogOn)
        return;
    flushSprites();
    renderPath().disableFog();
    state.fogOn = false;
    updateBlackRule();
}

void bindSpriteTexture(uint32_t texture)
{
    if (state.textureKnown && state.texture == texture)
        return;
    flushSprites();
    renderPath().bindTexture(texture);
    state.textureKnown = true;
    state.texture = texture;
}

void spriteLoadIdentity()
{
    matrix = identityMatrix();
}

void spriteTranslate(float x, float y, float z)
{
    translateMatrix(matrix, x, y, z);
}

void spriteRotate(float degrees, float x, float y, float z)
{
    rotateMatrix(matrix, degrees, x, y, z);
}

void spriteScale(float x, float y, float z)
{
    scaleMatrix(matrix, x, y, z);
}

void spriteCorners(const float* corners)
{
    cornerSource = corners;
    placedQuadCount = -1;
}

void spriteTexCoords(const float* texCoords)
{
    texCoordSource = texCoords;
    placedQuadCount = -1;
}

void spriteOutline(const SpriteOutline* outline)
{
    outlineSource = outline;
    placedQuadCount = -1;
}

void spriteColors(const float* colors)
{
    colorSource = colors;
}

void spriteColor(float red, float green, float blue)
{
    currentColor[0] = red;
    currentColor[1] = green;
    currentColor[2] = blue;
    colorSetInPass = true;
}

void batchSprite(int32_t cornerCount)
{
    if (collapsesToPoint(matrix) ||
        (blackIsInvisible && (cornersAreBlack(cornerCount) || cornersFullyFogged(cornerCount)))) {
        ++skippedSprites;
        return;
    }
    const int32_t quadCount = cornerCount / 4;
    if (!trimming()) {
        if (pendingCount + cornerCount > batchCapacity)
            flushSprites();
        for (int32_t corner = 0; corner < cornerCount; ++corner)
            appendCorner(corner);
        return;
    }
    if (pendingCount + quadCount * maxOutlinePoints > batchCapacity)
        flushSprites();
    placeOutlines(quadCount);
    for (int32_t quad = 0; quad < quadCount; ++quad)
        appendTrimmedQuad(quad);
}
