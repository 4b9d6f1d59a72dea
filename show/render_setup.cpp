// render_setup.cpp: the render path of the context, the fixed state, texture upload from
// the embedded bitmaps, and the perspective and orthographic projections.
#include "show/render_setup.h"

#include "platform/platform.h"
#include "show/layers/sprite_batch.h"
#include "show/random_field.h"
#include "show/show_state.h"
#include "show/trio_prism.h"

namespace {

#if KELP_FIXED_FUNCTION_PATH
RenderPathKind chosenKind = RenderPathKind::fixedFunction;
#else
RenderPathKind chosenKind = RenderPathKind::shaders;
#endif
std::unique_ptr<RenderPath> currentPath;
RenderPathKind currentKind = chosenKind;

std::unique_ptr<RenderPath> makeRenderPath(RenderPathKind kind)
{
#if KELP_SHADER_PATH
    if (kind == RenderPathKind::shaders)
        return makeShaderPath();
#endif
#if KELP_FIXED_FUNCTION_PATH
    if (kind == RenderPathKind::fixedFunction)
        return makeFixedFunctionPath();
#endif
    return nullptr;
}

} // namespace

// Made at first use (the window sets its projection before initGL) and again when
// another path is chosen; its state outlives a context, its GL objects do not.
RenderPath& renderPath()
{
    if (currentPath == nullptr || currentKind != chosenKind) {
        currentPath = makeRenderPath(chosenKind);
        currentKind = chosenKind;
    }
    return *currentPath;
}

bool renderPathAvailable(RenderPathKind kind)
{
    return kind == RenderPathKind::shaders ? KELP_SHADER_PATH : KELP_FIXED_FUNCTION_PATH;
}

void chooseRenderPath(RenderPathKind kind)
{
    if (renderPathAvailable(kind))
        chosenKind = kind;
}

void loadBitmapTexture(uint16_t id, TextureWrap wrap, TextureFilter filter)
{
    BitmapImage image{};
    if (!platformLoadBitmap(id, &image)) {
        return;
    }
    renderPath().uploadTexture(id, image, wrap, filter);
    platformFreeBitmap(&image);
}

bool initGL()
{
    RenderPath& path = renderPath();
    path.initialise();
    path.setFogColor(show().fogColor);
    loadBitmapTexture(atlasTexture, TextureWrap::repeat, TextureFilter::nearest);
    loadBitmapTexture(glowTexture, TextureWrap::clamp, TextureFilter::linear);
    buildTrioPrism(8.0f, 1.0f, 0.4f, 0.3f, 0.0f, 0.2f, 0.15f, 0.0f);
    buildParticleField();
    initSpriteBatch();
    return true;
}

void setPerspective(int32_t width, int32_t height)
{
    renderPath().perspective(width, height, show().fieldOfView, nearPlane, farPlane);
}

void setOrtho(int32_t width, int32_t height)
{
    renderPath().ortho(width, height);
}

void showTextures(bool on)
{
    renderPath().setWireframe(!on);
    renderPath().bindTexture(on ? atlasTexture : 0);
}
