// song_input.h: the song xmrender reads, and the player opened on it. A file, standard input
// ("-") or anything else that cannot seek (a FIFO, a terminal) is read into memory, up to the
// largest song the player can address.
#pragma once
#include <kelpplay.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The player reads files up to 2 GiB.
constexpr int64_t largestSongBytes = INT32_MAX;

struct SongInput {
    std::string name;                 // as given; "-" is standard input
    std::vector<unsigned char> bytes; // the whole song
};

// Reads the song named by argument; false with the reason (the system's, or that it is too
// large).
bool openSongInput(const char* argument, SongInput* input, std::string* reason);

struct ClosePlayer {
    void operator()(kp_player* player) const { kp_close(player); }
};
using PlayerHandle = std::unique_ptr<kp_player, ClosePlayer>;

// The player of the song; empty with the kp_error in *error when the player refuses it.
PlayerHandle openSongPlayer(const SongInput& input, int* error);
