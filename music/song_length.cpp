// song_length.cpp: the song's timeline and length up to where it first comes back to a
// row in the state it played it in.
#include "music/song_length.h"

#include "music/output_ring.h"
#include "music/played_states.h"
#include "music/sequencer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kelpplay {

SongTimeline songTimeline(const Module* song, int32_t rate, int64_t maxFrames, int64_t playOnFrames)
{
    SongTimeline timeline{{}, 0, 0};
    if (!song)
        return timeline;
    // The sequencer alone, on a player and a song state of the walk's own: nothing is mixed,
    // so no ring is allocated, and the song's patterns and samples are only read.
    auto player = std::make_unique<Player>();
    player->sampleRate = rate;
    Module copy = *song;
    Module* module = &copy;
    resetSongForPlay(*player, module);
    auto states = std::make_unique<PlayedStates>();
    bool ended = false; // the song has come back to a played row, and plays on
    int64_t limit = maxFrames;
    int64_t frames = 0;
    while (frames < limit) {
        int32_t order = 0;
        int32_t row = 0;
        if (startsRow(module, &order, &row)) {
            if (!ended) {
                if (!states->add(*player, order, row)) {
                    if (playOnFrames <= 0)
                        break;
                    ended = true;
                    timeline.endRow = timeline.rows.size();
                    timeline.endFrame = frames;
                    limit = std::min(maxFrames, frames + playOnFrames);
                }
            }
            timeline.rows.push_back({order, row, frames});
        }
        sequencerTick(*player);
        frames += module->samplesPerTick;
    }
    if (!ended) {
        timeline.endRow = timeline.rows.size();
        timeline.endFrame = std::min(frames, maxFrames);
    }
    return timeline;
}

int64_t songLengthFrames(const Module* module, int32_t rate, int64_t maxFrames)
{
    return songTimeline(module, rate, maxFrames).endFrame;
}

} // namespace kelpplay
