// order_start_highs.cpp: the band's power over a few rows, both sides.
#include "tools/songstat/order_start_highs.h"

#include <algorithm>
#include <cmath>

#include "tools/songstat/row_spans.h"

namespace songstat {

HighsJump highsAtSceneStarts(const SongRender& song, const std::function<bool(const RowStart&)>& isScene,
                             const std::function<bool(const RowStart&)>& isBarStart)
{
    HighsJump jump;
    for (size_t i = 0; i < song.rows.size(); ++i) {
        const RowStart& row = song.rows[i];
        const bool scene = isScene(row);
        if (!scene && !isBarStart(row))
            continue;
        const size_t end = i + highsWindowRows;
        const int64_t last = end < song.rows.size() ? song.rows[end].frame : wholeSong(song).last;
        const double power = bandPowerIn(song, {row.frame, last}, highsBand);
        const double db = 10 * std::log10(std::max(power, 1e-30));
        (scene ? jump.sceneDb : jump.ordinaryDb) += db;
        ++(scene ? jump.scenes : jump.ordinary);
    }
    jump.sceneDb /= std::max(jump.scenes, 1);
    jump.ordinaryDb /= std::max(jump.ordinary, 1);
    return jump;
}

HighsJump sceneStartHighs(const SongRender& song, int lastOrder)
{
    return highsAtSceneStarts(
        song,
        [&](const RowStart& r) {
            return r.order >= sceneFromOrder && r.order % 2 == 0 &&
                   (r.row == 0 || (r.order == lastOrder && r.row == outroRow));
        },
        [](const RowStart& r) { return r.order >= sceneFromOrder && r.row > 0 && r.row % barRows == 0; });
}

} // namespace songstat
