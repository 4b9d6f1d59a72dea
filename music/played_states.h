// played_states.h: the states a song has been in as its rows started, which tell where it
// first comes back to one: the end of a pass, for the song's timeline and for a render.
#pragma once
#include "music/player.h"

#include <bitset>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace kelpplay {

// The row the tick about to run starts: false for a later tick of a row and for a pattern
// delay's repeats.
bool startsRow(const Module* module, int32_t* order, int32_t* row);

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

// Most rows start with no loop running, and their state is the row alone: one bit per order
// and row (8 KB). Rows inside loops, or after one in its pattern, go to a set of whole states.
class PlayedStates {
public:
    // Notes the state the player's song is in as row `row` of order `order` starts; false
    // where it was in it before.
    bool add(const Player& player, int32_t order, int32_t row);
    void clear();

private:
    static constexpr int maxRows = 256;
    std::bitset<256 * maxRows> plainRows;
    std::unordered_set<LoopState, LoopStateHash> loopingRows;
};

} // namespace kelpplay
