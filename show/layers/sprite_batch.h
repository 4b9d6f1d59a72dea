// The sprite batch: the 3D layers hand over their sprites as they would draw them through
// GL's matrix stack (load, translate, rotate, scale, colour, corners, draw), and the batch
// moves each sprite's corners into eye space on the CPU and appends them to client arrays.
// Each run of sprites under unchanged GL state reaches the render path as one draw with an
// identity model-view, so fog and depth see the same eye-space points; every state change
// below first draws what is pending, so sprites keep their order, within and across layers.
// Sprites that cannot change the picture are left out: one scaled to a point, and, under a
// blend, fog and framebuffer where black leaves the screen as it is, a black one or one
// wholly beyond the end of the (black) fog. Under such
// a state, a textured sprite is drawn as the outline of its picture's lit texels.
#pragma once
#include <cstdint>

// Once per GL context (initGL): whether the framebuffer stores destination alpha.
void initSpriteBatch();
// The start of the 3D pass: nothing pending, the GL state the batch tracks unknown. Every
// call below belongs between this and endSpriteBatch.
void beginSpriteBatch();
// The end of the 3D pass: draws what is pending and, when a layer set one, hands GL the
// current colour, as the layer's own glColor3f would have left it.
void endSpriteBatch();
// Draws the pending sprites, if any, in one call.
void flushSprites();

// GL state of the layers. Each flushes and passes the change on to GL when it differs from
// the state the pending sprites were drawn under.
void setSpriteBlend(uint32_t source, uint32_t destination); // glBlendFunc
void enableSpriteFog(float start, float end);               // glEnable(GL_FOG) and its range
void disableSpriteFog();                                    // glDisable(GL_FOG)
void bindSpriteTexture(uint32_t texture);                   // glBindTexture(GL_TEXTURE_2D, ...)

// The current sprite matrix, as glLoadIdentity, glTranslatef, glRotatef and glScalef.
void spriteLoadIdentity();
void spriteTranslate(float x, float y, float z);
void spriteRotate(float degrees, float x, float y, float z);
void spriteScale(float x, float y, float z);

struct SpriteOutline;

// Vertex sources, as the client arrays of a single draw: corners (x, y pairs), texture
// coordinates (s, t pairs), and per-corner colours (red, green, blue) or, when null, the
// one colour of spriteColor (glColor3f: alpha 1).
void spriteCorners(const float* corners);
void spriteTexCoords(const float* texCoords);
void spriteColors(const float* colors);
void spriteColor(float red, float green, float blue);
// The lit part of the picture the texture coordinates show (null: none known). Where black
// leaves the screen unchanged and a texture is bound through bindSpriteTexture, each quad of
// one colour is drawn as this outline: the same fragments wherever the picture is lit.
void spriteOutline(const SpriteOutline* outline);

// One sprite of cornerCount corners (a multiple of 4: quads) under the current matrix.
void batchSprite(int32_t cornerCount);

// Since the counters were last cleared (benchmarks, tests).
struct SpriteBatchCounts {
    int64_t passDrawCalls = 0;  // glDrawArrays of the 3D pass: the batch's and the layers' own
    int64_t skippedSprites = 0; // sprites left out as unable to change the picture
};
SpriteBatchCounts& spriteBatchCounts();

// Whether a black source fragment leaves the screen as it is: the blend's destination
// factor must be 1 (GL_ONE; GL_SRC_ALPHA with source alpha 1; GL_DST_ALPHA where the
// framebuffer has no alpha, which reads as 1), and fog must be off or black. The show's
// textures are RGB (texel alpha 1) under the default modulation, so source alpha is the
// vertex alpha and a black vertex colour gives a black fragment.
struct BlackSpriteConditions {
    uint32_t blendDestination;
    float sourceAlpha;
    bool destinationAlpha; // the framebuffer stores alpha
    bool fogOn;
    bool fogBlack;
};
bool blackLeavesScreenUnchanged(const BlackSpriteConditions& conditions);
