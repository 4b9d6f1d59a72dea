// The sprite batch: eye-space corners in one interleaved client array, drawn as GL_QUADS
// (so wireframe drawing still outlines each quad), flushed before every GL state change.
// Colours are red, green, blue only, as the layers give them: every vertex has alpha 1.
#include "show/layers/sprite_batch.h"

#include <GL/gl.h>

#include "show/layers/sprite_matrix.h"

int64_t passDrawCalls = 0;
int64_t skippedSprites = 0;

namespace {

struct BatchVertex {
    float x, y, z;
    float s, t;
    float red, green, blue;
};

// 2,048 quads a call: a full lattice takes two calls, and the array stays small.
constexpr int32_t batchCapacity = 8192;
BatchVertex vertices[batchCapacity];
int32_t pendingCount = 0;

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
float currentColor[3] = {1, 1, 1};
bool colorSetInPass = false;

void updateBlackRule()
{
    blackIsInvisible =
        state.blendKnown && blackLeavesScreenUnchanged({state.blendDestination, vertexAlpha, framebufferAlpha,
                                                        state.fogOn, state.fogBlack});
}

bool fogColorIsBlack()
{
    GLfloat color[4] = {};
    glGetFloatv(GL_FOG_COLOR, color);
    return color[0] == 0 && color[1] == 0 && color[2] == 0;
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

void appendCorner(int32_t corner)
{
    BatchVertex& v = vertices[pendingCount++];
    float eye[3];
    transformCorner(matrix, cornerSource[corner * 2], cornerSource[corner * 2 + 1], eye);
    v.x = eye[0];
    v.y = eye[1];
    v.z = eye[2];
    v.s = texCoordSource[corner * 2];
    v.t = texCoordSource[corner * 2 + 1];
    if (colorSource != nullptr) {
        v.red = colorSource[corner * 3];
        v.green = colorSource[corner * 3 + 1];
        v.blue = colorSource[corner * 3 + 2];
    } else {
        v.red = currentColor[0];
        v.green = currentColor[1];
        v.blue = currentColor[2];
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
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    framebufferAlpha = alphaBits > 0;
}

void beginSpriteBatch()
{
    pendingCount = 0;
    state = {};
    // Fog is read back: a layer that never touches it draws under what the pass began with.
    state.fogOn = glIsEnabled(GL_FOG);
    glGetFloatv(GL_FOG_START, &state.fogStart);
    glGetFloatv(GL_FOG_END, &state.fogEnd);
    state.fogBlack = fogColorIsBlack();
    updateBlackRule();
    matrix = identityMatrix();
    colorSetInPass = false;
}

void endSpriteBatch()
{
    flushSprites();
    if (colorSetInPass)
        glColor3f(currentColor[0], currentColor[1], currentColor[2]);
}

void flushSprites()
{
    if (pendingCount == 0)
        return;
    constexpr GLsizei stride = sizeof(BatchVertex);
    glLoadIdentity();
    glVertexPointer(3, GL_FLOAT, stride, &vertices[0].x);
    glTexCoordPointer(2, GL_FLOAT, stride, &vertices[0].s);
    glColorPointer(3, GL_FLOAT, stride, &vertices[0].red);
    glEnableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_QUADS, 0, pendingCount);
    glDisableClientState(GL_COLOR_ARRAY);
    ++passDrawCalls;
    pendingCount = 0;
}

void setSpriteBlend(uint32_t source, uint32_t destination)
{
    if (state.blendKnown && state.blendSource == source && state.blendDestination == destination)
        return;
    flushSprites();
    glBlendFunc(source, destination);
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
    glEnable(GL_FOG);
    glFogf(GL_FOG_START, start);
    glFogf(GL_FOG_END, end);
    state.fogOn = true;
    state.fogStart = start;
    state.fogEnd = end;
    state.fogBlack = fogColorIsBlack();
    updateBlackRule();
}

void disableSpriteFog()
{
    if (!state.fogOn)
        return;
    flushSprites();
    glDisable(GL_FOG);
    state.fogOn = false;
    updateBlackRule();
}

void bindSpriteTexture(uint32_t texture)
{
    if (state.textureKnown && state.texture == texture)
        return;
    flushSprites();
    glBindTexture(GL_TEXTURE_2D, texture);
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
}

void spriteTexCoords(const float* texCoords)
{
    texCoordSource = texCoords;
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
    if (collapsesToPoint(matrix) || (blackIsInvisible && cornersAreBlack(cornerCount))) {
        ++skippedSprites;
        return;
    }
    if (pendingCount + cornerCount > batchCapacity)
        flushSprites();
    for (int32_t corner = 0; corner < cornerCount; ++corner)
        appendCorner(corner);
}
