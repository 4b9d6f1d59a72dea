// debug_panel.cpp: formats and draws the debug panel with the atlas font.
#include "show/debug_panel.h"

#include <GL/gl.h>

#include <cstdio>

#include "show/overlays.h"
#include "show/render_path.h"
#include "show/show_inputs.h"
#include "show/show_state.h"
#include "show/text_writer.h"

// \x7f is the checkered block glyph of the font.
const char debugFormat[] = "\x7f\x7f\x7f\x7f\x7f DEBUG \x7f\x7f\x7f\x7f\x7f\r"
                           "\x7f width=%-4d    \x7f\r"
                           "\x7f height=%-4d   \x7f\r"
                           "\x7f 2d ratio=%-3d  \x7f\r"
                           "\x7f fps=%-05.1f     \x7f\r"
                           "\x7f average=%-05.1f \x7f\r"
                           "\x7f fps min=%-05.1f \x7f\r"
                           "\x7f fps max=%-05.1f \x7f\r"
                           "\x7f music=%02d-%02d   \x7f\r"
                           "\x7f timer=%-07.3f \x7f\r"
                           "\x7f ord=%-07.3f   \x7f\r"
                           "\x7f loop=%-4d     \x7f\r"
                           "\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f";

namespace {

char debugText[debugTextSize];
int32_t debugGlyphQuad[8];
float debugGlyphTexCoords[8];

} // namespace

void formatDebugText(char* text)
{
    const float toSeconds = 0.001f;
    const Show& state = show();
#pragma GCC diagnostic push
// The format's "-0" flags are the panel's own; the '0' is simply ignored.
#pragma GCC diagnostic ignored "-Wformat"
    std::snprintf(text, debugTextSize, debugFormat, screenWidth, screenHeight, state.layout.pixelScale,
                  static_cast<double>(state.fps), static_cast<double>(state.fpsAverage),
                  static_cast<double>(state.fpsMin), static_cast<double>(state.fpsMax), state.musicOrder,
                  state.musicRow, static_cast<double>(static_cast<float>(state.musicTime) * toSeconds),
                  static_cast<double>(state.patternDuration * toSeconds), state.orderOnePasses);
#pragma GCC diagnostic pop
}

void drawDebugPanelLayer()
{
    const OverlayLayout& layout = show().layout;
    const int32_t s = layout.pixelScale;
    formatDebugText(debugText);
    setGlyphQuad(debugGlyphQuad, s);
    const VertexSource glyph = pixelQuads(debugGlyphQuad, debugGlyphTexCoords);
    RenderPath& path = renderPath();
    path.loadIdentity();
    path.setBlend(GL_ONE, GL_ONE);
    path.setColor(0.25f, 0.25f, 0.25f);
    path.translate(static_cast<float>(layout.overlayWidth - 72 * s), static_cast<float>(15 * s), 0.0f);
    int32_t column = 0;
    for (const char* p = debugText; *p != '\0'; ++p) {
        const unsigned char ch = static_cast<unsigned char>(*p);
        column += 1;
        if (ch == '\r') {
            path.translate(static_cast<float>(-column * 4 * s), static_cast<float>(8 * s), 0.0f);
            column = 0;
        }
        path.translate(static_cast<float>(4 * s), 0.0f, 0.0f);
        if (ch > 32) {
            setGlyphTexCoords(debugGlyphTexCoords, ch);
            path.draw(Primitive::quads, glyph, 4);
        }
    }
}
