// song_timeline.cpp: the heard times, from the song's timeline.
#include "music/song_timeline.h"

#include "music/output_ring.h"
#include "music/song_length.h"

#include <algorithm>
#include <cmath>

namespace kelpplay {

namespace {

// How many blocks start before `frames`: the ones the device plays within the limit.
int64_t blocksStartingBefore(double frames, int32_t block)
{
    if (!(frames > 0))
        return 0;
    int64_t blocks = static_cast<int64_t>(std::ceil(std::min(frames, 1e15) / block));
    while (blocks > 0 && !(static_cast<double>((blocks - 1) * block) < frames))
        --blocks;
    while (static_cast<double>(blocks * block) < frames && blocks * block < int64_t{1} << 50)
        ++blocks;
    return blocks;
}

} // namespace

double secondsUntilHeard(const Module* module, int32_t rate, int32_t order, int32_t row, int32_t occurrence,
                         double maxSeconds)
{
    if (!module || occurrence < 1)
        return -1.0;
    const int32_t block = blockFramesAt(rate);
    const int64_t blocks = blocksStartingBefore(maxSeconds * rate, block);
    if (blocks == 0)
        return -1.0;
    // Every row that starts within the blocks, past the song's end as well.
    const int64_t frames = blocks * block;
    const SongTimeline timeline = songTimeline(module, rate, frames, frames);
    const std::vector<PlayedRow>& rows = timeline.rows;
    int32_t seen = 0;
    bool inside = false; // the previous block showed the position already
    for (size_t i = 0; i < rows.size(); ++i) {
        // The row is shown from the block it starts in up to the one the next row starts in.
        const int64_t first = rows[i].firstFrame / block;
        const int64_t next = i + 1 < rows.size() ? rows[i + 1].firstFrame / block : blocks;
        if (first == next)
            continue; // the next row starts in the same block: this one is never shown
        const bool at = rows[i].order == order && rows[i].row == row;
        if (at && !inside && ++seen == occurrence)
            return static_cast<double>(first) * block / rate;
        inside = at;
    }
    return -1.0;
}

} // namespace kelpplay
