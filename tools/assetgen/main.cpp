// assetgen: writes the pictures of assets/ (atlas.bmp, glow.bmp, icon.ico), and with
// --preview DIR also enlarged PNG copies of them to look at.
// Usage: assetgen [--preview DIR] ASSETS_DIR
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/assetgen/atlas.h"
#include "tools/assetgen/glow_sheet.h"
#include "tools/assetgen/icon.h"
#include "tools/assetgen/picture_assets.h"
#include "tools/assetgen/png_preview.h"

using namespace assetgen;

namespace {

constexpr int32_t previewScale = 4;

// The stream is closed before its state is read, so an error while flushing the last bytes also
// returns false.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

bool writePreviews(const std::string& dir)
{
    // The pictures are drawn again here, apart from the asset files. The && stops at the first
    // failed write. The icons get larger factors so that both previews come out as wide as 32 x 8
    // = 256 pixels.
    return writePngPreview(drawAtlas(), previewScale, (dir + "/atlas.png").c_str()) &&
           writePngPreview(drawGlowSheet(), previewScale, (dir + "/glow.png").c_str()) &&
           writePngPreview(drawIcon(32).picture, previewScale * 2, (dir + "/icon32.png").c_str()) &&
           writePngPreview(drawIcon(16).picture, previewScale * 4, (dir + "/icon16.png").c_str());
}

int usage()
{
    std::fprintf(stderr, "usage: assetgen [--preview DIR] ASSETS_DIR\n");
    // Exit status 2 marks a bad command line; 1 marks a failed write.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string previewDir;
    std::string assetsDir;
    // Arguments may come in any order. "--preview" must be followed by a directory. A second plain
    // argument, a lone "--preview" or any other dash argument ends in usage.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc)
            previewDir = argv[++i];
        else if (argv[i][0] != '-' && assetsDir.empty())
            assetsDir = argv[i];
        else
            return usage();
    }
    if (assetsDir.empty())
        return usage();
    for (const AssetFile& file : makePictureAssets()) {
        const std::string path = assetsDir + "/" + file.name;
        // An encoder that returned no bytes counts as a failed write. Writing stops at the first
        // failure, so later files are left untouched.
        if (file.bytes.empty() || !writeFile(path, file.bytes)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    // Previews are written only after every asset file has succeeded.
    if (!previewDir.empty() && !writePreviews(previewDir)) {
        std::fprintf(stderr, "assetgen: cannot write the previews to %s\n", previewDir.c_str());
        return 1;
    }
    return 0;
}
