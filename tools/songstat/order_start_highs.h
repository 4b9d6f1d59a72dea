// order_start_highs.h: whether a scene change is heard in the highs: the crash at the
// start of a section against the top end at an ordinary bar's start, each over the first
// half bar, where the crash rings against the hats and the first snare.
#pragma once
#include <functional>

#include "tools/songstat/song_measures.h"

namespace songstat {

constexpr Band highsBand{6000, 30000};
constexpr int highsWindowRows = 8; // 93 ms from the row's start

struct HighsJump {
    double sceneDb = 0;    // mean band level at the scene starts
    double ordinaryDb = 0; // mean band level at the other bar starts
    int scenes = 0;
    int ordinary = 0;
};

// The band's level over the highsWindowRows rows from each row start, averaged in dB over the rows that
// `isScene` picks and over the other rows that `isBarStart` picks.
HighsJump highsAtSceneStarts(const SongRender& song, const std::function<bool(const RowStart&)>& isScene,
                             const std::function<bool(const RowStart&)>& isBarStart);

// The show's scene changes: row 0 of the even orders from sceneFromOrder on, and the
// outro's row in the last order; measured against the other bar starts from there on.
constexpr int sceneFromOrder = 2;
constexpr int outroRow = 32;
HighsJump sceneStartHighs(const SongRender& song, int lastOrder);

} // namespace songstat
