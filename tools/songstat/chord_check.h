// chord_check.h: the notes of a line against the chord of their bar, read from the
// patterns. A bar's chord is every pitch the pad tracks sound in it and the first note
// the bass strikes in it.
#pragma once
#include <vector>

#include "music/module.h"

using kelpplay::Module;

namespace songstat {

// Where the harmony is in the show's song: the bass, three pad voices and the lead's echo.
struct HarmonyTracks {
    int bass = 3;
    std::vector<int> pads = {4, 5, 6};
    int echo = 9;
};

struct PlacedNote {
    int order;
    int row;
    int note; // 1..96
};

struct OutsideChord {
    std::vector<PlacedNote> onBeats;  // struck on rows 0, 4, 8, ... outside the chord
    std::vector<PlacedNote> clashing; // anywhere, a semitone from one of the chord's tones
};

// The bass's notes outside their bar's chord.
OutsideChord bassAgainstChords(const Module& module, const HarmonyTracks& tracks, int rowsPerBar = 16);

struct LeadAgainstChords {
    int beatNotes = 0;                  // notes struck on rows 0, 4, 8, ...
    std::vector<PlacedNote> outside;    // of them, those outside the bar's chord
    std::vector<PlacedNote> unresolved; // of those, the ones whose next note is not a chord
                                        // tone a semitone or a tone away
};

LeadAgainstChords leadAgainstChords(const Module& module, int lead, const HarmonyTracks& tracks,
                                    int rowsPerBar = 16);

// Per order, the rows on which the echo sounds a second (one or two semitones, in any
// octave) away from the lead. A note sounds until a key-off or a volume set to 0.
std::vector<int> echoSecondsFromLead(const Module& module, int lead, const HarmonyTracks& tracks);

} // namespace songstat
