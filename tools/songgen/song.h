// song.h: the show's song, composed in code: its structure (12 tracks, 15 orders looping
// back to order 1, 96 rows at order 14) and the XM file bytes.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/xm_writer/xm_writer.h"

namespace songgen {

constexpr int trackCount = 12;
constexpr int orderCount = 15;
constexpr int restartOrder = 1;
constexpr int closingRows = 96;   // rows of the pattern at the last order
constexpr int outroStartRow = 32; // where the last order turns to the calm outro

XmSong composeSong();

// The bytes of assets/song.xm.
std::vector<uint8_t> songBytes();

} // namespace songgen
