// Render tests of the sprite batch: sprites keep their order within a draw and across
// flushes, every tracked state change draws the pending sprites under the old state first,
// a repeated state does not, the skip rules hold only under their conditions, and
// wireframe drawing still outlines whole quads. Trimmed sprites draw the same picture from
// fewer fragments, and only where black cannot show.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "layer_render_fixture.h"
#include "show/layers/logo_glyphs.h"
#include "show/layers/sprite_batch.h"
#include "show/layers/sprite_outlines.h"
#include "show/layers/sprite_quads.h"
#include "show/render_setup.h"

namespace {

// Two flat textures beside the show's, for telling texture binds apart.
constexpr GLuint whiteTexture = 901;
constexpr GLuint blackTexture = 902;

// In the orthographic view of these tests a sprite's corners are screen halves: this quad
// covers the middle of the surface, the left and right ones a half each.
constexpr float middleQuad[8] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
constexpr float leftQuad[8] = {-1, -1, 0, -1, 0, 1, -1, 1};
constexpr float rightQuad[8] = {0, -1, 1, -1, 1, 1, 0, 1};
constexpr float wholeRegion[8] = {0, 0, 1, 0, 1, 1, 0, 1};

constexpr float clearLevel = 0.25f;

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb clearRgb = {64, 64, 64};
constexpr Rgb red = {255, 0, 0};
constexpr Rgb white = {255, 255, 255};
constexpr Rgb black = {0, 0, 0};

void PrintTo(const Rgb& c, std::ostream* out)
{
    *out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

class SpriteBatch : public LayerRenderTest {
protected:
    void SetUp() override
    {
        LayerRenderTest::SetUp();
        makeFlatTexture(whiteTexture, 255);
        makeFlatTexture(blackTexture, 0);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        const GLfloat whiteFog[4] = {1, 1, 1, 1};
        glFogfv(GL_FOG_COLOR, whiteFog);
        glClearColor(clearLevel, clearLevel, clearLevel, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        spriteBatchCounts() = {};
        beginSpriteBatch();
        spriteTexCoords(wholeRegion);
        spriteColors(nullptr);
        spriteColor(1, 0, 0);
    }

    void TearDown() override
    {
        const GLfloat blackFog[4] = {0, 0, 0, 1};
        glFogfv(GL_FOG_COLOR, blackFog);
        glDisable(GL_FOG);
        glPolygonMode(GL_FRONT, GL_FILL);
    }

    static void makeFlatTexture(GLuint name, unsigned char level)
    {
        const std::vector<unsigned char> texels(4 * 4 * 3, level);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    // One sprite with the quad's corners at depth -1 (one unit in front of the eye).
    static void drawQuad(const float* quad)
    {
        spriteCorners(quad);
        spriteLoadIdentity();
        spriteTranslate(0, 0, -1);
        batchSprite(4);
    }

    static Rgb pixel(int x, int y)
    {
        unsigned char p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    static Rgb centre() { return pixel(width / 2, height / 2); }
    static Rgb leftHalf() { return pixel(width / 4, height / 2); }
    static Rgb rightHalf() { return pixel(width * 3 / 4, height / 2); }

    static int redPixels()
    {
        int count = 0;
        const std::vector<unsigned char> pixels = readPixels();
        for (size_t p = 0; p < pixels.size(); p += 4)
            count += pixels[p] > 200 && pixels[p + 1] < 50;
        return count;
    }
};

TEST_F(SpriteBatch, SpritesOfOneStateKeepTheirOrderInOneDraw)
{
    setSpriteBlend(GL_ONE, GL_ZERO); // the last sprite drawn wins
    for (const Rgb c : {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}}) {
        spriteColor(c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f);
        drawQuad(middleQuad);
    }
    endSpriteBatch();
    EXPECT_EQ(centre(), (Rgb{0, 0, 255}));
    EXPECT_EQ(spriteBatchCounts().passDrawCalls, 1);
}

TEST_F(SpriteBatch, SpritesKeepTheirOrderAcrossFlushes)
{
    // Both blends replace the screen (source alpha is 1); changing between them flushes.
    const GLenum blends[3][2] = {{GL_ONE, GL_ZERO}, {GL_SRC_ALPHA, GL_ZERO}, {GL_ONE, GL_ZERO}};
    const Rgb colors[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int n = 0; n < 3; ++n) {
        setSpriteBlend(blends[n][0], blends[n][1]);
        spriteColor(colors[n].red / 255.0f, colors[n].green / 255.0f, colors[n].blue / 255.0f);
        drawQuad(middleQuad);
    }
    endSpriteBatch();
    EXPECT_EQ(centre(), (Rgb{0, 0, 255}));
    EXPECT_EQ(spriteBatchCounts().passDrawCalls, 3);
}

// A red sprite on the left under one state, a state call, a red sprite on the right.
struct StateChange {
    std::string name;
    std::function<void()> before, change;
    Rgb left, right; // what each sprite leaves
    int64_t drawCalls;
};

TEST_F(SpriteBatch, EachStateChangeDrawsThePendingSpritesUnderTheOldState)
{
    // Fog from -10 to -9 covers everything in front of the eye with the (white) fog colour;
    // fog from 100 to 200 leaves it untouched.
    const auto replace = [] { setSpriteBlend(GL_ONE, GL_ZERO); };
    const std::vector<StateChange> changes = {
        {"blend", replace, [] { setSpriteBlend(GL_ZERO, GL_ONE); }, red, clearRgb, 2},
        {"fog on", replace, [] { enableSpriteFog(-10, -9); }, red, white, 2},
        {"fog off",
         [&] {
             replace();
             enableSpriteFog(-10, -9);
         },
         [] { disableSpriteFog(); }, white, red, 2},
        {"fog range",
         [&] {
             replace();
             enableSpriteFog(100, 200);
         },
         [] { enableSpriteFog(-10, -9); }, red, white, 2},
        {"texture",
         [&] {
             replace();
             bindSpriteTexture(whiteTexture);
         },
         [] { bindSpriteTexture(blackTexture); }, red, black, 2},
        {"same blend", replace, replace, red, red, 1},
        {"same fog",
         [&] {
             replace();
             enableSpriteFog(100, 200);
         },
         [] { enableSpriteFog(100, 200); }, red, red, 1},
        {"same texture",
         [&] {
             replace();
             bindSpriteTexture(whiteTexture);
         },
         [] { bindSpriteTexture(whiteTexture); }, red, red, 1},
    };
    for (const StateChange& c : changes) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.before();
        drawQuad(leftQuad);
        c.change();
        drawQuad(rightQuad);
        endSpriteBatch();
        EXPECT_EQ(leftHalf(), c.left);
        EXPECT_EQ(rightHalf(), c.right);
        EXPECT_EQ(spriteBatchCounts().passDrawCalls, c.drawCalls);
        TearDown();
    }
}

TEST_F(SpriteBatch, BlackLeavesTheScreenOnlyUnderItsConditions)
{
    struct Case {
        BlackSpriteConditions conditions;
        bool unchanged;
    };
    const Case cases[] = {
        {{GL_SRC_ALPHA, 1, true, false, false}, true},
        {{GL_SRC_ALPHA, 0.5f, false, false, false}, false}, // the screen is weighted by 0.5
        {{GL_ONE, 0.5f, true, false, false}, true},
        {{GL_DST_ALPHA, 1, false, false, false}, true}, // no alpha stored: it reads as 1
        {{GL_DST_ALPHA, 1, true, false, false}, false}, // stored alpha may be anything
        {{GL_SRC_ALPHA, 1, false, true, true}, true},   // black fog keeps black black
        {{GL_SRC_ALPHA, 1, false, true, false}, false}, // other fog colours it
        {{GL_ZERO, 1, false, false, false}, false},
        {{GL_SRC_COLOR, 1, false, false, false}, false},
    };
    for (const Case& c : cases) {
        const BlackSpriteConditions& k = c.conditions;
        EXPECT_EQ(blackLeavesScreenUnchanged(k), c.unchanged)
            << "destination factor " << k.blendDestination << ", source alpha " << k.sourceAlpha
            << ", destination alpha " << k.destinationAlpha << ", fog " << k.fogOn << " black " << k.fogBlack;
    }
}

TEST_F(SpriteBatch, BlackSpritesAreLeftOutOnlyWhereTheyCannotShow)
{
    struct Case {
        std::string name;
        std::function<void()> state;
        bool skipped;
    };
    const bool storedAlpha = glInteger(GL_ALPHA_BITS) > 0;
    const std::vector<Case> cases = {
        {"brightening blend", [] { setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA); }, true},
        {"destination alpha blend", [] { setSpriteBlend(GL_DST_COLOR, GL_DST_ALPHA); }, !storedAlpha},
        {"white fog",
         [] {
             setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
             enableSpriteFog(-10, -9);
         },
         false},
        {"replacing blend", [] { setSpriteBlend(GL_ONE, GL_ZERO); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.state();
        spriteColor(0, 0, 0);
        drawQuad(middleQuad);
        endSpriteBatch();
        EXPECT_EQ(spriteBatchCounts().skippedSprites, c.skipped ? 1 : 0);
        if (c.skipped) {
            EXPECT_EQ(centre(), clearRgb);
        }
        TearDown();
    }
}

// A lit sprite one unit away, wholly beyond the end of a black fog, is as black as a black
// one; nearer, tilted across the fog's end, under white fog or a replacing blend it shows.
TEST_F(SpriteBatch, SpritesBeyondTheEndOfABlackFogAreLeftOut)
{
    const GLfloat blackFog[4] = {0, 0, 0, 1};
    struct Case {
        const char* name;
        float fogEnd;
        float tilt; // degrees about x: the upper edge comes nearer
        bool whiteFog;
        uint32_t blendSource, blendDestination;
        bool skipped;
    };
    const Case cases[] = {
        {"beyond the end", 0.9f, 0, false, GL_DST_COLOR, GL_SRC_ALPHA, true},
        {"just before the end", 1.0005f, 0, false, GL_DST_COLOR, GL_SRC_ALPHA, false},
        {"across the end", 0.9f, 30, false, GL_DST_COLOR, GL_SRC_ALPHA, false},
        {"white fog", 0.9f, 0, true, GL_DST_COLOR, GL_SRC_ALPHA, false},
        {"replacing blend", 0.9f, 0, false, GL_ONE, GL_ZERO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (!c.whiteFog)
            glFogfv(GL_FOG_COLOR, blackFog);
        setSpriteBlend(c.blendSource, c.blendDestination);
        enableSpriteFog(0.1f, c.fogEnd);
        spriteCorners(middleQuad);
        spriteLoadIdentity();
        spriteTranslate(0, 0, -1);
        spriteRotate(c.tilt, 1, 0, 0);
        batchSprite(4);
        endSpriteBatch();
        EXPECT_EQ(spriteBatchCounts().skippedSprites, c.skipped ? 1 : 0);
        if (c.skipped) {
            EXPECT_EQ(centre(), clearRgb);
        }
        TearDown();
    }
}

TEST_F(SpriteBatch, PerCornerColoursAreLeftOutOnlyWhenAllAreBlack)
{
    const float allBlack[12] = {};
    const float oneRed[12] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
    spriteColors(allBlack);
    drawQuad(middleQuad);
    EXPECT_EQ(spriteBatchCounts().skippedSprites, 1);
    spriteColors(oneRed);
    drawQuad(middleQuad);
    endSpriteBatch();
    EXPECT_EQ(spriteBatchCounts().skippedSprites, 1);
    EXPECT_EQ(spriteBatchCounts().passDrawCalls, 1);
}

TEST_F(SpriteBatch, ASpriteScaledToAPointIsLeftOut)
{
    setSpriteBlend(GL_ONE, GL_ZERO);
    spriteCorners(middleQuad);
    spriteLoadIdentity();
    spriteScale(0, 0, 1);
    batchSprite(4);
    EXPECT_EQ(spriteBatchCounts().skippedSprites, 1);
    spriteLoadIdentity();
    spriteScale(0, 1, 1); // a line: not a point, so drawn (it covers nothing)
    batchSprite(4);
    endSpriteBatch();
    EXPECT_EQ(spriteBatchCounts().skippedSprites, 1);
    EXPECT_EQ(centre(), clearRgb);
}

TEST_F(SpriteBatch, WireframeOutlinesEachQuadWithoutItsDiagonal)
{
    setSpriteBlend(GL_ONE, GL_ZERO);
    drawQuad(middleQuad);
    endSpriteBatch();
    const int filled = redPixels();

    SetUp();
    glPolygonMode(GL_FRONT, GL_LINE);
    setSpriteBlend(GL_ONE, GL_ZERO);
    drawQuad(middleQuad);
    endSpriteBatch();
    const int outlined = redPixels();
    EXPECT_EQ(centre(), clearRgb) << "the diagonal passes through the centre";
    // The outline of an 80 x 50 quad: about 260 pixels.
    EXPECT_GT(outlined, 200);
    EXPECT_LT(outlined, 320);
    EXPECT_GT(filled, 3900);
}

TEST_F(SpriteBatch, EndOfThePassLeavesTheCurrentColourAndNoColourArray)
{
    setSpriteBlend(GL_ONE, GL_ZERO);
    spriteColor(0.5f, 0.25f, 1);
    drawQuad(middleQuad);
    endSpriteBatch();
    GLfloat current[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_FLOAT_EQ(current[0], 0.5f);
    EXPECT_FLOAT_EQ(current[1], 0.25f);
    EXPECT_FLOAT_EQ(current[2], 1.0f);
    EXPECT_FLOAT_EQ(current[3], 1.0f);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A picture of the show's sheets on a sprite that fills most of the surface.
struct TrimCase {
    std::string name;
    uint32_t texture;
    const float* corners;
    int32_t cornerCount;
    std::function<void()> sources; // texture coordinates and outline
    float degrees;                 // turned about the view axis, or about y for a look from behind
    bool aboutY = false;
};

constexpr GLuint sheetTexture = 903;
constexpr GLuint fontTexture = 904;

bool insideOutline(const SpriteOutline& o, float s, float t)
{
    for (int32_t n = 0; n < o.pointCount; ++n) {
        const int32_t m = (n + 1) % o.pointCount;
        const float ex = o.points[m * 2] - o.points[n * 2], ey = o.points[m * 2 + 1] - o.points[n * 2 + 1];
        if (ex * (t - o.points[n * 2 + 1]) - ey * (s - o.points[n * 2]) < 0)
            return false;
    }
    return true;
}

// A size x size sheet, white where a texel's square grown by reach lies inside one of the
// outlines, black elsewhere.
void makeOutlineSheet(GLuint name, int32_t size, GLint filter, GLint wrap, float reach,
                      std::initializer_list<int32_t> rows)
{
    std::vector<unsigned char> texels(static_cast<size_t>(size) * size * 3, 0);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
            for (const int32_t row : rows) {
                bool lit = true;
                for (const float cx : {x - reach, x + 1 + reach})
                    for (const float cy : {y - reach, y + 1 + reach})
                        lit = lit && insideOutline(spriteOutlines[row], cx / size, cy / size);
                if (lit)
                    std::fill_n(&texels[(static_cast<size_t>(y) * size + x) * 3], 3, 255);
            }
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, size, size, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

constexpr float largeQuad[8] = {-0.6f, -0.9f, 0.6f, -0.9f, 0.6f, 0.9f, -0.6f, 0.9f};

// The screen after drawing the case, and the fragments it drew.
std::pair<std::vector<unsigned char>, GLuint> drawTrimCase(const TrimCase& c, bool textureKnown)
{
    if (textureKnown)
        bindSpriteTexture(c.texture);
    else
        glBindTexture(GL_TEXTURE_2D, c.texture);
    spriteCorners(c.corners);
    c.sources();
    spriteColor(0.75f, 0.5f, 1);
    spriteLoadIdentity();
    spriteTranslate(0, 0, -1);
    spriteRotate(c.degrees, 0, c.aboutY ? 1 : 0, c.aboutY ? 0 : 1);
    GLuint query = 0, fragments = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    batchSprite(c.cornerCount);
    endSpriteBatch();
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &fragments);
    glDeleteQueries(1, &query);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<unsigned char> pixels(static_cast<size_t>(viewport[2]) * viewport[3] * 4);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return {pixels, fragments};
}

int largestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int largest = 0;
    for (size_t n = 0; n < a.size(); ++n) {
        largest = std::max(largest, std::abs(a[n] - b[n]));
    }
    return largest;
}

TEST_F(SpriteBatch, TrimmedSpritesDrawTheSamePictureFromFewerFragments)
{
    // Other tests replace the show's pictures: these sheets light every texel that the
    // outlines hold with the filter's reach, and nothing else.
    makeOutlineSheet(sheetTexture, 128, GL_LINEAR, GL_CLAMP, 0.5f,
                     {glowOutline, arrowOutline, sphereOutline, dotOutline});
    makeOutlineSheet(
        fontTexture, 256, GL_NEAREST, GL_REPEAT, 0,
        {firstGlyphOutline + '/' - firstOutlinedGlyph, firstGlyphOutline + '_' - firstOutlinedGlyph});
    float slash[16], underscore[16];
    buildGlyphTexCoords(slash, '/');
    buildGlyphTexCoords(underscore, '_');
    const auto sheetPicture = [](const float* region, SpriteOutlineRow row) {
        return [=] {
            spriteTexCoords(region);
            spriteOutline(&spriteOutlines[row]);
        };
    };
    const auto glyph = [](const float* coords, uint8_t c) {
        return [=] {
            spriteTexCoords(coords);
            spriteOutline(glyphOutline(c));
        };
    };
    const std::vector<TrimCase> cases = {
        {"glow, mirrored region", sheetTexture, largeQuad, 4, sheetPicture(glowRegion, glowOutline), 0},
        {"glow, turned", sheetTexture, largeQuad, 4, sheetPicture(glowRegion, glowOutline), 30},
        {"arrow", sheetTexture, largeQuad, 4, sheetPicture(arrowRegion, arrowOutline), 75},
        {"sphere", sheetTexture, largeQuad, 4, sheetPicture(sphereRegion, sphereOutline), 10},
        {"dot", sheetTexture, largeQuad, 4, sheetPicture(dotRegion, dotOutline), -20},
        // Front and back quads: the back one must stay culled. Turned off the pixel grid, as a
        // nearest texel boundary through a pixel's centre is a tie that rounding decides.
        {"glyph /, both faces", fontTexture, glyphQuads, 8, glyph(slash, '/'), 7},
        {"glyph _, seen from behind", fontTexture, glyphQuads, 8, glyph(underscore, '_'), 173, true},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.name);
        setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
        const auto [whole, wholeFragments] = drawTrimCase(c, false);
        SetUp();
        setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
        const auto [trimmed, trimmedFragments] = drawTrimCase(c, true);
        EXPECT_LE(largestDifference(whole, trimmed), 1) << "rounding at most";
        EXPECT_GT(wholeFragments, 0u);
        EXPECT_LT(trimmedFragments, wholeFragments * 0.9);
        SetUp();
    }
}

TEST_F(SpriteBatch, SpritesStayWholeWhereBlackShowsOrNoTextureIsKnown)
{
    const TrimCase glow = {"glow",
                           glowTexture,
                           largeQuad,
                           4,
                           [] {
                               spriteTexCoords(glowRegion);
                               spriteOutline(&spriteOutlines[glowOutline]);
                           },
                           0};
    setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
    const GLuint whole = drawTrimCase(glow, false).second;
    const std::vector<std::pair<std::string, std::function<void()>>> states = {
        {"replacing blend", [] { setSpriteBlend(GL_ONE, GL_ZERO); }},
        {"white fog",
         [] {
             setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
             enableSpriteFog(-10, -9);
         }},
    };
    for (const auto& [name, state] : states) {
        SCOPED_TRACE(name);
        SetUp();
        state();
        EXPECT_EQ(drawTrimCase(glow, true).second, whole);
        TearDown();
    }
}

// The glow sheet the way a GL 1.1 context holds it: bytes, clamped to a black border.
GLuint glowSheetAsBytesWithABorder()
{
    BitmapImage image{};
    EXPECT_TRUE(platformLoadBitmap(glowTexture, &image));
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image.width, image.height, 0, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                 image.pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    platformFreeBitmap(&image);
    return name;
}

TEST_F(SpriteBatch, TheLoadedGlowSheetDrawsAsItsBytesWithABorderDo)
{
    const GLuint reference = glowSheetAsBytesWithABorder();
    struct BlendCase {
        const char* name;
        GLenum source, destination; // a replacing blend draws the whole square, to the sheet's edge
    };
    for (const BlendCase& blend : {BlendCase{"the glows' blend", GL_DST_COLOR, GL_SRC_ALPHA},
                                   BlendCase{"replacing", GL_ONE, GL_ZERO}}) {
        SCOPED_TRACE(blend.name);
        std::vector<unsigned char> pictures[2];
        for (const uint32_t texture : {static_cast<uint32_t>(glowTexture), reference}) {
            const TrimCase glow = {"glow",
                                   texture,
                                   largeQuad,
                                   4,
                                   [] {
                                       spriteTexCoords(glowRegion);
                                       spriteOutline(&spriteOutlines[glowOutline]);
                                   },
                                   20};
            SetUp();
            setSpriteBlend(blend.source, blend.destination);
            pictures[texture == reference] = drawTrimCase(glow, true).first;
        }
        SetUp();
        std::vector<unsigned char> background(pictures[0].size());
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, background.data());
        EXPECT_GT(largestDifference(pictures[0], background), 32) << "the glow shows";
        EXPECT_LE(largestDifference(pictures[0], pictures[1]), 1) << "rounding at most";
    }
    glDeleteTextures(1, &reference);
}

} // namespace
