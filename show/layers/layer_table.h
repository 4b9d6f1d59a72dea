// layer_table.h: the 3D layers, one row each, in the order the layer pass draws them. The
// scene table switches them by their flags; the tests and benchmarks walk the same rows.
// A new layer is its own file plus one row here.
#pragma once
#include <cstdint>
#include <span>

#include "show/show_state.h"

struct Layer3D {
    const char* name; // "globe": its flag is globeLayer, its procedure drawGlobeLayer
    LayerFlag flag;   // on = drawn
    void (*draw)();   // draws the layer; the pass calls it only while the flag is on
    uint32_t texture; // the texture it draws with; the pass binds it where the rows change
    bool movesCamera; // the camera step runs in every frame in which this layer is on
};

extern const std::span<const Layer3D> layerTable;
