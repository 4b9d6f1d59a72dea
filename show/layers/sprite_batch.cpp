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

namespace {

struct BatchVertex {
    float x, y, z;
    float s, t;
    float red, green, blue;
};

// 4,096 quads or 2,048 octagons a call: a full lattice takes two calls, and the array stays
// small. A fan of n corners takes 3 (n - 2) indices: fewer than 3 per corner.
constexpr int32_t batchCapacity = 16384;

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
constexpr float vertexAlpha = 1; // the colours are RGB

// Everything the batch keeps from call to call.
struct SpriteBatch {
    // The pending sprites
    BatchVertex vertices[batchCapacity];
    int32_t pendingCount = 0;
    uint16_t indices[batchCapacity * 3];
    int32_t indexCount = 0; // above 0: the pending sprites are polygons
    PlacedOutline placedOutlines[maxTrimmedQuads];
    int32_t placedQuadCount = -1; // -1: nothing placed for the current sources

    // The GL state they are drawn under
    TrackedState gl = {};
    bool framebufferAlpha = true; // until initSpriteBatch asks: the safe assumption
    bool blackIsInvisible = false;

    // The next sprite, as the layer describes it
    SpriteMatrix matrix = identityMatrix();
    const float* cornerSource = nullptr;
    const float* texCoordSource = nullptr;
    const float* colorSource = nullptr;
    const SpriteOutline* outlineSource = nullptr;
    float currentColor[3] = {1, 1, 1};
    bool colorSetInPass = false;

    SpriteBatchCounts counts;
};

SpriteBatch batch;

// Polygons instead of quads: black leaves the screen as it is, and the bound texture is
// one the layers' outlines describe (without textures every fragment has the vertex colour).
bool trimming()
{
    return batch.blackIsInvisible && batch.gl.textureKnown && batch.gl.texture != 0;
}

void updateBlackRule()
{
    batch.blackIsInvisible =
        batch.gl.blendKnown &&
        blackLeavesScreenUnchanged({batch.gl.blendDestination, vertexAlpha, batch.framebufferAlpha,
                                    batch.gl.fogOn, batch.gl.fogBlack});
}

bool fogColorIsBlack(const FogState& fog)
{
    return fog.color[0] == 0 && fog.color[1] == 0 && fog.color[2] == 0;
}

bool cornersAreBlack(int32_t cornerCount)
{
    if (batch.colorSource == nullptr) {
        return batch.currentColor[0] == 0 && batch.currentColor[1] == 0 && batch.currentColor[2] == 0;
    }
    for (int32_t n = 0; n < cornerCount * 3; ++n) {
        if (batch.colorSource[n] != 0)
            return false;
    }
    return true;
}

// Every corner lies in front of the eye at least fogEnd away: linear fog gives each fragment
// the fog colour (black wherever this is asked), whether the distance is taken along the
// view axis or radially. The margin covers the interpolation's rounding.
bool cornersFullyFogged(int32_t cornerCount)
{
    if (!batch.gl.fogOn || !(batch.gl.fogEnd > batch.gl.fogStart))
        return false;
    const float nearest = batch.gl.fogEnd + (batch.gl.fogEnd - batch.gl.fogStart) * 1e-3f;
    for (int32_t corner = 0; corner < cornerCount; ++corner) {
        float eye[3];
        transformCorner(batch.matrix, batch.cornerSource[corner * 2], batch.cornerSource[corner * 2 + 1],
                        eye);
        if (-eye[2] < nearest)
            return false;
    }
    return true;
}

const float* cornerColor(int32_t corner)
{
    return batch.colorSource != nullptr ? &batch.colorSource[corner * 3] : batch.currentColor;
}

void appendVertex(float x, float y, float s, float t, const float* color)
{
    BatchVertex& v = batch.vertices[batch.pendingCount++];
    float eye[3];
    transformCorner(batch.matrix, x, y, eye);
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
    appendVertex(batch.cornerSource[corner * 2], batch.cornerSource[corner * 2 + 1],
                 batch.texCoordSource[corner * 2], batch.texCoordSource[corner * 2 + 1], cornerColor(corner));
}

// The outline on the quad from corner `first` on, through the affine map from texture
// coordinates to the sprite's plane that corners 0, 1 and 3 span. The points keep the
// quad's winding (a mirrored region reverses their order), so culling sees the same face.
// Whole (-1) when the map is degenerate or the outline leaves the quad's region.
PlacedOutline placeOutline(const SpriteOutline& outline, int32_t first)
{
    const float* p = &batch.cornerSource[first * 2];
    const float* q = &batch.texCoordSource[first * 2];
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
    if (placed == batch.placedQuadCount)
        return;
    batch.placedQuadCount = placed;
    for (int32_t quad = 0; quad < batch.placedQuadCount; ++quad)
        batch.placedOutlines[quad] = batch.outlineSource != nullptr
                                         ? placeOutline(*batch.outlineSource, quad * 4)
                                         : PlacedOutline{-1, {}};
}

bool quadIsOneColour(int32_t first)
{
    if (batch.colorSource == nullptr)
        return true;
    // Corners 0-2 against 1-3: all four alike.
    return std::memcmp(&batch.colorSource[first * 3], &batch.colorSource[(first + 1) * 3],
                       9 * sizeof(float)) == 0;
}

// A convex polygon of count vertices from the next vertex on, as a fan.
void appendFan(int32_t count)
{
    for (int32_t n = 1; n + 1 < count; ++n) {
        batch.indices[batch.indexCount++] = static_cast<uint16_t>(batch.pendingCount);
        batch.indices[batch.indexCount++] = static_cast<uint16_t>(batch.pendingCount + n);
        batch.indices[batch.indexCount++] = static_cast<uint16_t>(batch.pendingCount + n + 1);
    }
}

void appendTrimmedQuad(int32_t quad)
{
    const int32_t first = quad * 4;
    const PlacedOutline* placed = quad < batch.placedQuadCount ? &batch.placedOutlines[quad] : nullptr;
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

SpriteBatchCounts& spriteBatchCounts()
{
    return batch.counts;
}

bool blackLeavesScreenUnchanged(const BlackSpriteConditions& c)
{
    const bool destinationKept = c.blendDestination == GL_ONE ||
                                 (c.blendDestination == GL_SRC_ALPHA && c.sourceAlpha == 1) ||
                                 (c.blendDestination == GL_DST_ALPHA && !c.destinationAlpha);
    return destinationKept && (!c.fogOn || c.fogBlack);
}

void initSpriteBatch()
{
    batch.framebufferAlpha = renderPath().framebufferHasAlpha();
}

void beginSpriteBatch()
{
    batch.pendingCount = 0;
    batch.indexCount = 0;
    batch.gl = {};
    // Fog is read back: a layer that never touches it draws under what the pass began with.
    const FogState fog = renderPath().fog();
    batch.gl.fogOn = fog.on;
    batch.gl.fogStart = fog.start;
    batch.gl.fogEnd = fog.end;
    batch.gl.fogBlack = fogColorIsBlack(fog);
    updateBlackRule();
    batch.matrix = identityMatrix();
    batch.colorSetInPass = false;
}

void endSpriteBatch()
{
    flushSprites();
    if (batch.colorSetInPass)
        renderPath().setColor(batch.currentColor[0], batch.currentColor[1], batch.currentColor[2]);
}

void flushSprites()
{
    if (batch.pendingCount == 0)
        return;
    const VertexSource source = {
        &batch.vertices[0].x, 3, false, &batch.vertices[0].s, &batch.vertices[0].red, 3, sizeof(BatchVertex)};
    RenderPath& path = renderPath();
    path.loadIdentity();
    if (batch.indexCount > 0)
        path.drawIndexed(source, batch.indices, batch.indexCount);
    else
        path.draw(Primitive::quads, source, batch.pendingCount);
    ++batch.counts.passDrawCalls;
    batch.pendingCount = 0;
    batch.indexCount = 0;
}

void setSpriteBlend(uint32_t source, uint32_t destination)
{
    if (batch.gl.blendKnown && batch.gl.blendSource == source && batch.gl.blendDestination == destination)
        return;
    flushSprites();
    renderPath().setBlend(source, destination);
    batch.gl.blendKnown = true;
    batch.gl.blendSource = source;
    batch.gl.blendDestination = destination;
    updateBlackRule();
}

void enableSpriteFog(float start, float end)
{
    if (batch.gl.fogOn && batch.gl.fogStart == start && batch.gl.fogEnd == end)
        return;
    flushSprites();
    renderPath().enableFog(start, end);
    batch.gl.fogOn = true;
    batch.gl.fogStart = start;
    batch.gl.fogEnd = end;
    batch.gl.fogBlack = fogColorIsBlack(renderPath().fog());
    updateBlackRule();
}

void disableSpriteFog()
{
    if (!batch.gl.fogOn)
        return;
    flushSprites();
    renderPath().disableFog();
    batch.gl.fogOn = false;
    updateBlackRule();
}

void bindSpriteTexture(uint32_t texture)
{
    if (batch.gl.textureKnown && batch.gl.texture == texture)
        return;
    flushSprites();
    renderPath().bindTexture(texture);
    batch.gl.textureKnown = true;
    batch.gl.texture = texture;
}

void spriteLoadIdentity()
{
    batch.matrix = identityMatrix();
}

void spriteTranslate(float x, float y, float z)
{
    translateMatrix(batch.matrix, x, y, z);
}

void spriteRotate(float degrees, float x, float y, float z)
{
    rotateMatrix(batch.matrix, degrees, x, y, z);
}

void spriteScale(float x, float y, float z)
{
    scaleMatrix(batch.matrix, x, y, z);
}

void spriteCorners(const float* corners)
{
    batch.cornerSource = corners;
    batch.placedQuadCount = -1;
}

void spriteTexCoords(const float* texCoords)
{
    batch.texCoordSource = texCoords;
    batch.placedQuadCount = -1;
}

void spriteOutline(const SpriteOutline* outline)
{
    batch.outlineSource = outline;
    batch.placedQuadCount = -1;
}

void spriteColors(const float* colors)
{
    batch.colorSource = colors;
}

void spriteColor(float red, float green, float blue)
{
    batch.currentColor[0] = red;
    batch.currentColor[1] = green;
    batch.currentColor[2] = blue;
    batch.colorSetInPass = true;
}

void batchSprite(int32_t cornerCount)
{
    if (collapsesToPoint(batch.matrix) ||
        (batch.blackIsInvisible && (cornersAreBlack(cornerCount) || cornersFullyFogged(cornerCount)))) {
        ++batch.counts.skippedSprites;
        return;
    }
    const int32_t quadCount = cornerCount / 4;
    if (!trimming()) {
        if (batch.pendingCount + cornerCount > batchCapacity)
            flushSprites();
        for (int32_t corner = 0; corner < cornerCount; ++corner)
            appendCorner(corner);
        return;
    }
    if (batch.pendingCount + quadCount * maxOutlinePoints > batchCapacity)
        flushSprites();
    placeOutlines(quadCount);
    for (int32_t quad = 0; quad < quadCount; ++quad)
        appendTrimmedQuad(quad);
}
