// song_input.h: the song xmrender reads. A regular file is read by the loader as it goes;
// standard input ("-") and anything else that cannot seek (a FIFO, a terminal) is read into
// memory first, up to the largest song the loader can address.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The loader's stream positions are 32-bit.
constexpr int64_t largestSongBytes = INT32_MAX;

struct SongInput {
    std::string name;                 // as given; "-" is standard input
    std::string path;                 // the regular file read from disk; empty when in memory
    std::vector<unsigned char> bytes; // the whole song, when it was read into memory
};

// Finds or reads the song named by argument; false with the reason (the system's, or that
// it is too large).
bool openSongInput(const char* argument, SongInput* input, std::string* reason);
// The stream the loader reads (the open operation for setFileCallbacks): name is the
// SongInput; null when it cannot be opened.
FILE* openSongStream(const void* name);
