// picture_assets.cpp: encodes the drawn pictures as the files the build embeds.
#include "tools/assetgen/picture_assets.h"

#include "tools/assetgen/atlas.h"
#include "tools/assetgen/bitmap_files.h"
#include "tools/assetgen/glow_sheet.h"
#include "tools/assetgen/icon.h"

namespace assetgen {

std::vector<AssetFile> makePictureAssets()
{
    return {
        {"atlas.bmp", encodeBitmap(drawAtlas())},
        {"glow.bmp", encodeBitmap(drawGlowSheet())},
        {"icon.ico", encodeIcon({drawIcon(32), drawIcon(16)})},
    };
}

} // namespace assetgen
