// xm_fixture.h: XM fixtures for the player's tests: small songs built with the XM writer
// and loaded from their bytes.
#pragma once
#include "music/loader.h"
#include "tools/xm_writer/xm_writer.h"

#include <cstdint>
#include <vector>

using kelpplay::Module;
using kelpplay::MusicChannel;
using kelpplay::Player;
using kelpplay::SampleHook;

// The player the music tests load and play their songs on.
Player& testPlayer();

// A song of `channels` tracks, one 64-row empty pattern, speed 6, BPM 125, linear table,
// and one instrument whose only sample (8-bit, `length` samples of a ramp) every note maps to.
XmSong basicSong(int channels = 1, int length = 100);

// A pattern loop's cell: E60 marks the track's loop start, E6x with x > 0 goes back to it
// x times.
XmCell patternLoopCell(int count);

// Loads the song from its bytes.
Module* loadBytes(const std::vector<uint8_t>& bytes, SampleHook hook = nullptr);
Module* loadSong(const XmSong& song, SampleHook hook = nullptr);

// Deletes a module at the end of a scope.
struct ModuleGuard {
    Module* module;
    ~ModuleGuard() { freeModule(testPlayer(), module); }
};

// A loaded song, reset for play as startPlayback does (offline: no device, no thread),
// and released at the end of the scope.
struct PlayingSong {
    explicit PlayingSong(const XmSong& song);
    ~PlayingSong();
    Module* module;
    // Runs n sequencer ticks.
    void ticks(int n);
    MusicChannel& channel(int c = 0);
};
