// picture_assets.h: the picture files of assets/ as bytes, ready to be written.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct AssetFile {
    std::string name; // file name inside assets/
    std::vector<uint8_t> bytes;
};

// atlas.bmp, glow.bmp and icon.ico, drawn afresh.
std::vector<AssetFile> makePictureAssets();

} // namespace assetgen
