// shaded_shapes.h: sprites built from filled shapes. Shapes are painted as part numbers
// on a canvas (later shapes cover earlier ones); rendering then gives each part a lit
// top-left edge, a shaded bottom-right edge and the whole figure a dark outline.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/assetgen/picture.h"

namespace assetgen {

// Colours of one part, from its dark edge to its lit edge.
struct ShadeRamp {
    Rgb shadow;
    Rgb base;
    Rgb light;
};

struct PartCanvas {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int8_t> parts; // -1: empty

    int8_t at(int32_t x, int32_t y) const;
};

struct Point {
    double x;
    double y;
};

PartCanvas makePartCanvas(int32_t width, int32_t height);

// Fills the pixels whose centres lie inside the shape.
void fillEllipse(PartCanvas& canvas, double centreX, double centreY, double radiusX, double radiusY,
                 int8_t part);
void fillPolygon(PartCanvas& canvas, const std::vector<Point>& corners, int8_t part);
void fillBox(PartCanvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height, int8_t part);
// A line of the given thickness from one point to another, with round ends.
void fillStroke(PartCanvas& canvas, Point from, Point to, double thickness, int8_t part);

// Renders the canvas onto picture at (x, y) with ramps[part] for each part and outline
// around the figure; empty pixels leave the picture unchanged.
void renderParts(Picture& picture, int32_t x, int32_t y, const PartCanvas& canvas,
                 const std::vector<ShadeRamp>& ramps, Rgb outline);

} // namespace assetgen
