// song_length.cpp: the song's timeline and length up to its first return to a played row.
#include "music/song_length.h"

#include "music/output_ring.h"
#include "music/sequencer.h"

#include <algorithm>
#include <bitset>
#include <vector>

namespace {

constexpr int maxRows = 256;

// Rows played so far, one bit per order and row (8 KB, on the stack: a song length costs
// no allocation).
class PlayedRows {
public:
    bool contains(int32_t order, int32_t row) const { return played[index(order, row)]; }
    void add(int32_t order, int32_t row) { played[index(order, row)] = true; }
    // A pattern loop plays rows from..to of the order again.
    void forget(int32_t order, int32_t from, int32_t to)
    {
        for (int32_t row = from; row <= to; ++row)
            played[index(order, row)] = false;
    }

private:
    static size_t index(int32_t order, int32_t row) { return static_cast<size_t>(order * maxRows + row); }
    std::bitset<256 * maxRows> played;
};

} // namespace

SongTimeline songTimeline(Module* module, int64_t maxFrames, int64_t playOnFrames)
{
    SongTimeline timeline{{}, 0, 0};
    if (!module)
        return timeline;
    // The sequencer alone: nothing is mixed, so no ring is allocated.
    stopPlayback(module);
    resetSongForPlay(module);
    PlayedRows rows;
    bool ended = false; // the song has come back to a played row, and plays on
    int64_t limit = maxFrames;
    int64_t frames = 0;
    while (frames < limit) {
        // A row starts at tick 0 unless a pattern delay repeats the current one.
        if (module->tick == 0 && module->patternDelay == 0) {
            const int32_t order = module->nextOrder >= 0 ? module->nextOrder : module->order;
            const int32_t row = module->nextRow >= 0 ? module->nextRow : module->row;
            if (!ended) {
                if (module->loopJump)
                    rows.forget(order, row, module->row);
                if (rows.contains(order, row)) {
                    if (playOnFrames <= 0)
                        break;
                    ended = true;
                    timeline.endRow = timeline.rows.size();
                    timeline.endFrame = frames;
                    limit = std::min(maxFrames, frames + playOnFrames);
                } else {
                    rows.add(order, row);
                }
            }
            timeline.rows.push_back({order, row, frames});
        }
        sequencerTick(module);
        frames += module->samplesPerTick;
    }
    stopPlayback(module);
    if (!ended) {
        timeline.endRow = timeline.rows.size();
        timeline.endFrame = std::min(frames, maxFrames);
    }
    return timeline;
}

int64_t songLengthFrames(Module* module, int64_t maxFrames)
{
    return songTimeline(module, maxFrames).endFrame;
}
