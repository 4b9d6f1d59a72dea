// text_writer.cpp: measuring and typing texts with the atlas font.
#include "show/text_writer.h"

#include <cstring>

#include "show/overlays.h"
#include "show/render_path.h"
#include "show/show_state.h"
#include "show/texts.h"

const char* drawnText = bootBanner;
int32_t textLength = 0;
int32_t textLineCount = 0;
int32_t textLongestLine = 0;
int32_t typedCount = 0;
int32_t lineIndex = -1;
float penX = 0.0f;
float penY = 0.0f;
int32_t cursorChar = 126;

int32_t textGlyphQuad[8];

namespace {

float glyphTexCoords[8];
// The glyph quad and glyphTexCoords, as drawTypedText sets them.
VertexSource glyphSource = {};

// Typing speed: characters per unit of showTime.
constexpr float typingRate = 16.0f;

int32_t typedCharacters()
{
    // Before the player reports an order (musicOrder -1), the whole text shows at once. After
    // that, 16 characters are typed per unit of showTime since textStartTime, so 0.5 units gives
    // 8, capped at textLength. A negative elapsed time gives a negative count, and nothing is
    // typed.
    int32_t count = textLength;
    if (show().musicOrder > -1) {
        count = static_cast<int32_t>((show().showTime - show().textStartTime) * typingRate);
    }
    return count < textLength ? count : textLength;
}

void drawGlyphAt(float x, float y, int32_t c)
{
    // Identity, then translate, places each glyph at (x, y) regardless of the glyphs drawn before
    // it.
    renderPath().loadIdentity();
    renderPath().translate(x, y, 0.0f);
    setGlyphTexCoords(glyphTexCoords, c);
    renderPath().draw(Primitive::quads, glyphSource, 4);
}

} // namespace

void setGlyphQuad(int32_t quad[8], int32_t s)
{
    // With s = 2 the glyph spans 8 by 16 pixels about the pen.
    const int32_t corners[8] = {2 * s, 4 * s, 2 * s, -4 * s, -2 * s, -4 * s, -2 * s, 4 * s};
    std::memcpy(quad, corners, sizeof corners);
}

void setGlyphTexCoords(float texCoords[8], int32_t c)
{
    const float cell = 1.0f / 32.0f;
    // The atlas holds 16 glyphs per row in cells 1/32 wide and tall, counted from the top. Code
    // 126 sits in column 14, row 7, so u runs 0.4375..0.46875 and v runs 0.75..0.78125.
    const float u0 = static_cast<float>(c % 16) / 32.0f;
    const float r = static_cast<float>(c / 16) / 32.0f;
    const float coords[8] = {u0 + cell, 1.0f - r - cell, u0 + cell, 1.0f - r,
                             u0,        1.0f - r,        u0,        1.0f - r - cell};
    std::memcpy(texCoords, coords, sizeof coords);
}

void measureText()
{
    textLength = static_cast<int32_t>(std::strlen(drawnText));
    typedCount = textLineCount = textLongestLine = 0;
    int32_t running = 0;
    // The end marker counts toward its line: "\rHello world@" gives one line break and a longest
    // line of 12.
    for (int32_t i = 0; i < textLength; ++i) {
        if (drawnText[i] == '\r') {
            textLongestLine = running > textLongestLine ? running : textLongestLine;
            textLineCount += 1;
            running = 0;
        } else {
            running += 1;
        }
    }
    textLongestLine = running > textLongestLine ? running : textLongestLine;
}

void drawTypedText()
{
    const Show& state = show();
    const int32_t s = state.layout.pixelScale;
    drawnText = state.currentMessage;
    measureText();
    setGlyphQuad(textGlyphQuad, s);
    glyphSource = pixelQuads(textGlyphQuad, glyphTexCoords);
    int32_t column = 0;
    lineIndex = -1;
    typedCount = typedCharacters();
    for (int32_t i = 1; i <= typedCount; ++i) {
        // column grows before drawing, so a line's first glyph sits at penX + 4s and each next one
        // 4s further right.
        column += 1;
        int32_t ch = static_cast<unsigned char>(drawnText[i - 1]);
        // While typing goes on, the last typed position shows the cursor instead of its own
        // character. Once the whole text is typed, that final position (the '@') flips between the
        // cursor and nothing with cursorBlink.
        if (i == typedCount) {
            ch = (state.cursorBlink || i < textLength) ? cursorChar : 0;
        }
        if (ch == cursorChar) {
            // A dim tint of the scene's base colour.
            const float* base = state.sceneBaseColor;
            renderPath().setColor((base[0] + 64.0f) / 256.0f, (base[1] + 48.0f) / 256.0f,
                                  (base[2] + 48.0f) / 256.0f);
            drawGlyphAt(static_cast<float>(column * 4 * s) + penX, penY, ch);
            renderPath().setColor(1.0f, 1.0f, 1.0f);
        } else if (ch > 32) {
            drawGlyphAt(static_cast<float>(column * 4 * s) + penX, penY, ch);
        }
        // Codes 32 and below, '\r' included, draw nothing. After a '\r' the pen goes to x 2s, and
        // each line is centred at 15s + 8s × lineIndex: with s = 2, at y 30, 46, 62.
        if (ch == '\r') {
            column = 0;
            lineIndex += 1;
            penX = static_cast<float>(2 * s);
            penY = static_cast<float>(15 * s + 8 * s * lineIndex);
        }
    }
}
