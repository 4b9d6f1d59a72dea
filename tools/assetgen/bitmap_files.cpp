// bitmap_files.cpp: writes the .bmp and .ico formats. Little-endian fields, rows padded
// to 4 bytes, bottom row first.
#include "tools/assetgen/bitmap_files.h"

#include <algorithm>

namespace assetgen {

namespace {

// Sizes of the bitmap file header, bitmap info header, icon directory and icon directory entry. A
// .bmp here has no palette, so its pixels start at 14 + 40 = 54 bytes.
constexpr uint32_t fileHeaderBytes = 14;
constexpr uint32_t infoHeaderBytes = 40;
constexpr uint32_t iconDirectoryBytes = 6;
constexpr uint32_t iconEntryBytes = 16;

// Writes the low 16 bits, low byte first; any higher bits of value are dropped.
void put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Rounds a row of bits up to whole 32-bit words and returns bytes. For example, 10 pixels at 24
// bits is 240 bits, and (240 + 31) / 32 = 8 words = 32 bytes.
uint32_t paddedRowBytes(uint32_t bits)
{
    return (bits + 31) / 32 * 4;
}

// BITMAPINFOHEADER: uncompressed, no resolution, colourCount palette entries.
void putInfoHeader(std::vector<uint8_t>& out, int32_t width, int32_t height, uint32_t bitsPerPixel,
                   uint32_t imageBytes, uint32_t colourCount)
{
    // Fields in order: header size, width, height, one plane, bits per pixel, compression 0
    // (uncompressed), image size, two zero resolutions, colours used, zero important colours.
    put32(out, infoHeaderBytes);
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height));
    put16(out, 1);
    put16(out, bitsPerPixel);
    put32(out, 0);
    put32(out, imageBytes);
    put32(out, 0);
    put32(out, 0);
    put32(out, colourCount);
    put32(out, 0);
}

// The image's colours in order of first appearance (rows top first).
std::vector<Rgb> paletteOf(const Picture& picture)
{
    // The order sets each colour's index in the icon record, so the top-left pixel's colour always
    // gets index 0.
    std::vector<Rgb> palette;
    for (const Rgb& colour : picture.pixels)
        if (std::find(palette.begin(), palette.end(), colour) == palette.end())
            palette.push_back(colour);
    return palette;
}

// The icon image record: header (height doubled for the mask), palette, colour indices,
// then the 1-bit transparency mask.
std::vector<uint8_t> iconImageBytes(const IconPicture& image, const std::vector<Rgb>& palette)
{
    const Picture& picture = image.picture;
    // Index rows hold one byte per pixel and mask rows one bit per pixel, each padded to 4 bytes.
    // A 16-pixel-wide icon has 16-byte index rows and 4-byte mask rows.
    const uint32_t indexRow = paddedRowBytes(static_cast<uint32_t>(picture.width) * 8);
    const uint32_t maskRow = paddedRowBytes(static_cast<uint32_t>(picture.width));
    const uint32_t height = static_cast<uint32_t>(picture.height);
    std::vector<uint8_t> out;
    // The declared height is doubled because the colour rows and the mask rows are stacked as one
    // bitmap.
    putInfoHeader(out, picture.width, picture.height * 2, 8, (indexRow + maskRow) * height,
                  static_cast<uint32_t>(palette.size()));
    // Each palette entry is blue, green, red, then a zero byte.
    for (const Rgb& colour : palette) {
        out.push_back(colour.b);
        out.push_back(colour.g);
        out.push_back(colour.r);
        out.push_back(0);
    }
    for (int32_t y = picture.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(indexRow, 0);
        for (int32_t x = 0; x < picture.width; ++x) {
            // paletteOf built the palette from these same pixels, so found never reaches the end.
            // The index fits a byte because encodeIcon rejects palettes over 256.
            auto found = std::find(palette.begin(), palette.end(), picture.at(x, y));
            row[static_cast<size_t>(x)] = static_cast<uint8_t>(found - palette.begin());
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int32_t y = picture.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskRow, 0);
        for (int32_t x = 0; x < picture.width; ++x)
            if (image.transparent[static_cast<size_t>(y) * picture.width + x])
                row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

std::vector<uint8_t> encodeBitmap(const Picture& picture)
{
    // Three bytes per pixel, padded to 4; for example, width 5 gives 15 bytes, padded to 16.
    const uint32_t rowBytes = paddedRowBytes(static_cast<uint32_t>(picture.width) * 24);
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(picture.height);
    const uint32_t dataOffset = fileHeaderBytes + infoHeaderBytes;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // File size, four reserved zero bytes, then the offset of the pixel data.
    put32(out, dataOffset + imageBytes);
    put32(out, 0);
    put32(out, dataOffset);
    putInfoHeader(out, picture.width, picture.height, 24, imageBytes, 0);
    for (int32_t y = picture.height - 1; y >= 0; --y) {
        size_t rowStart = out.size();
        for (int32_t x = 0; x < picture.width; ++x) {
            const Rgb& colour = picture.at(x, y);
            out.push_back(colour.b);
            out.push_back(colour.g);
            out.push_back(colour.r);
        }
        // Pads the row with zero bytes up to rowBytes.
        out.resize(rowStart + rowBytes, 0);
    }
    return out;
}

std::vector<uint8_t> encodeIcon(const std::vector<IconPicture>& images)
{
    std::vector<std::vector<uint8_t>> records;
    for (const IconPicture& image : images) {
        std::vector<Rgb> palette = paletteOf(image.picture);
        // Every image is checked before any output is built, so one bad image returns an empty
        // result and never a partial file.
        if (palette.size() > 256 || image.picture.width > 256 || image.picture.height > 256)
            return {};
        records.push_back(iconImageBytes(image, palette));
    }
    std::vector<uint8_t> out;
    put16(out, 0);
    // A reserved zero, type 1 for an icon, then the image count.
    put16(out, 1);
    put16(out, static_cast<uint32_t>(images.size()));
    // The first record follows the directory and all entries; each later offset adds the previous
    // record's size.
    uint32_t offset = iconDirectoryBytes + iconEntryBytes * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const Picture& picture = images[i].picture;
        out.push_back(static_cast<uint8_t>(picture.width)); // 256 is written as 0
        out.push_back(static_cast<uint8_t>(picture.height));
        out.push_back(0); // colour count: 0 for 8-bit images, the palette size is in the record
        out.push_back(0);
        // One plane, 8 bits per pixel, then the record's size and its offset.
        put16(out, 1);
        put16(out, 8);
        put32(out, static_cast<uint32_t>(records[i].size()));
        put32(out, offset);
        offset += static_cast<uint32_t>(records[i].size());
    }
    for (const std::vector<uint8_t>& record : records)
        out.insert(out.end(), record.begin(), record.end());
    return out;
}

} // namespace assetgen
