// png_file.h: writes one captured frame as a PNG file (libpng).
#pragma once
#include <cstdint>

// How the rows are filtered and compressed; every choice is lossless.
struct PngSettings {
    int filters;  // libpng's PNG_FILTER_* bits; more than one makes libpng pick per row
    int level;    // zlib's compression level, 0 to 9
    int strategy; // zlib's Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE, ...
};

// The capture's settings, chosen with bench_png_file on frames of the show.
extern const PngSettings capturePngSettings;

enum class RowOrder { topFirst, bottomFirst };

// Writes width x height RGB pixels to path; false on any failure. Rows stored bottom first
// (as GL reads them) are written in the file's order without being turned over first.
bool writePngFile(const char* path, int32_t width, int32_t height, const unsigned char* rgbRows,
                  const PngSettings& settings = capturePngSettings, RowOrder order = RowOrder::topFirst);
