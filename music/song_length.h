// song_length.h: the song's timeline, each played row with the frame it starts on, up to
// where the song comes back to a row it has already played in the same state (after its
// jumps, breaks and loops), found by running the sequencer alone; and the song's length
// from it.
#pragma once
#include "music/player.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelpplay {

// One played row: its place in the song and the output frame its first tick starts on.
struct PlayedRow {
    int32_t order;
    int32_t row;
    int64_t firstFrame;
};

struct SongTimeline {
    std::vector<PlayedRow> rows; // in play order; a row a pattern delay holds is there once
    size_t endRow;               // rows[0, endRow) are the song's own; any after it were played on
    int64_t endFrame;            // where the song comes back to a played row, at most the cap
};

// One pass of the sequencer from the start until the song first returns to a row it has
// played in the same state, at most maxFrames: a row that a pattern loop plays again, or
// that a jump comes back to while a loop still has repeats to count, is new each time.
// Asked to play on, the same pass goes on past that end for up to playOnFrames more frames
// (still at most maxFrames in all) and lists the rows it plays there after the song's own,
// from rows[endRow] on: the row the song came back to, at endFrame, then the rest as they
// come, each at the tempo of its time. Frames are of the output rate `rate`. The walk plays
// a copy of the song's playback state: the song itself and any player playing it are left
// as they are.
SongTimeline songTimeline(const Module* module, int32_t rate, int64_t maxFrames, int64_t playOnFrames = 0);

// Output frames at `rate` from the start until the song first returns to a row it has played
// in the same state, as songTimeline finds it, at most maxFrames.
int64_t songLengthFrames(const Module* module, int32_t rate, int64_t maxFrames);

// The longest any walk of a song goes on (a render, a search for a position, a capture's
// pass): a song that never comes back to a played row is cut here.
constexpr int32_t longestSongSeconds = 20 * 60;

} // namespace kelpplay
