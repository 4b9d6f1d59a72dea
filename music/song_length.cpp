// song_length.cpp: the song's timeline and length up to where it first comes back to a
// row in the state it played it in.
#include "music/song_length.h"

#include "music/output_ring.h"
#include "music/sequencer.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kelpplay {

namespace {

constexpr int maxRows = 256;

// What decides the rows still to come as a row starts, besides the row itself: the row the
// next pattern starts at and each running pattern loop's start row and repeats left. A
// loop that is not running leaves its start row out: songs leave one behind in every
// pattern with an E60, and an E60 sets it again before a loop goes back to it; only a song
// that goes back to a start row carried round its own end is cut a round early.
struct LoopState {
    int32_t order;
    int32_t row;
    int32_t patternStartRow;
    uint8_t loops[musicChannelCount][2]; // start row, repeats left; zeros for a loop not running

    bool operator==(const LoopState& other) const { return std::memcmp(this, &other, sizeof other) == 0; }
};

struct LoopStateHash {
    size_t operator()(const LoopState& state) const
    {
        const std::string_view bytes(reinterpret_cast<const char*>(&state), sizeof state);
        return std::hash<std::string_view>{}(bytes);
    }
};

// The states the song has been in as its rows started. Most rows start with no loop
// running, and their state is the row alone: one bit per order and row (8 KB, on the
// stack). Rows inside loops, or after one in its pattern, go to a set of whole states.
class PlayedStates {
public:
    // Notes the state the song is in as row `row` of order `order` starts; false where it
    // was in it before.
    bool add(const Player& player, int32_t order, int32_t row)
    {
        const Module* module = player.playingModule;
        LoopState state{order, row, module->patternStartRow, {}};
        bool looping = state.patternStartRow != 0;
        for (int c = 0; c < module->channelCount; ++c) {
            const MusicChannel& channel = player.musicChannels[c];
            if (channel.loopCount != 0) {
                state.loops[c][0] = channel.loopStartRow;
                state.loops[c][1] = channel.loopCount;
                looping = true;
            }
        }
        if (looping)
            return loopingRows.insert(state).second;
        const size_t index = static_cast<size_t>(order * maxRows + row);
        if (plainRows[index])
            return false;
        plainRows[index] = true;
        return true;
    }

private:
    std::bitset<256 * maxRows> plainRows;
    std::unordered_set<LoopState, LoopStateHash> loopingRows;
};

} // namespace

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
    PlayedStates states;
    bool ended = false; // the song has come back to a played row, and plays on
    int64_t limit = maxFrames;
    int64_t frames = 0;
    while (frames < limit) {
        // A row starts at tick 0 unless a pattern delay repeats the current one.
        if (module->tick == 0 && module->patternDelay == 0) {
            const int32_t order = module->nextOrder >= 0 ? module->nextOrder : module->order;
            const int32_t row = module->nextRow >= 0 ? module->nextRow : module->row;
            if (!ended) {
                if (!states.add(*player, order, row)) {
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
