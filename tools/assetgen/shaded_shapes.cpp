// shaded_shapes.cpp: part canvas, shape filling and the edge-lit rendering.
#include "tools/assetgen/shaded_shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

int8_t PartCanvas::at(int32_t x, int32_t y) const
{
    // Outside the canvas a pixel reads as empty (-1). Shading and outlines therefore treat the
    // canvas border as empty space.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return -1;
    return parts[static_cast<size_t>(y) * width + x];
}

PartCanvas makePartCanvas(int32_t width, int32_t height)
{
    PartCanvas canvas;
    canvas.width = width;
    canvas.height = height;
    // Parts are drawn in call order onto this canvas, and each fill overwrites earlier parts.
    canvas.parts.assign(static_cast<size_t>(width) * height, -1);
    return canvas;
}

namespace {

void setPart(PartCanvas& canvas, int32_t x, int32_t y, int8_t part)
{
    if (x >= 0 && y >= 0 && x < canvas.width && y < canvas.height)
        canvas.parts[static_cast<size_t>(y) * canvas.width + x] = part;
}

// Even-odd test of a pixel centre against the polygon.
bool insidePolygon(const std::vector<Point>& corners, double x, double y)
{
    bool inside = false;
    // A ray is cast to the right, and each edge crossing it flips the result. The half-open test
    // (a.y > y) != (b.y > y) counts a vertex on the ray only once. It also skips horizontal edges,
    // so the division never has b.y equal to a.y.
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // The point is projected onto the segment, and t is clamped to its ends, giving the distance
    // to the nearest point. Past the ends this is a distance to a point, which gives strokes their
    // round ends. A zero-length segment uses t = 0, so it fills a disc.
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

void fillEllipse(PartCanvas& canvas, double centreX, double centreY, double radiusX, double radiusY,
                 int8_t part)
{
    // Every canvas pixel is tested against the shape, so each fill costs width times height
    // whatever the shape's size.
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x) {
            const double u = (x + 0.5 - centreX) / radiusX;
            const double v = (y + 0.5 - centreY) / radiusY;
            if (u * u + v * v <= 1.0)
                setPart(canvas, x, y, part);
        }
}

void fillPolygon(PartCanvas& canvas, const std::vector<Point>& corners, int8_t part)
{
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x)
            if (insidePolygon(corners, x + 0.5, y + 0.5))
                setPart(canvas, x, y, part);
}

void fillBox(PartCanvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height, int8_t part)
{
    for (int32_t row = y; row < y + height; ++row)
        for (int32_t column = x; column < x + width; ++column)
            setPart(canvas, column, row, part);
}

void fillStroke(PartCanvas& canvas, Point from, Point to, double thickness, int8_t part)
{
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x)
            if (distanceToSegment({x + 0.5, y + 0.5}, from, to) <= thickness / 2)
                setPart(canvas, x, y, part);
}

void renderParts(Picture& picture, int32_t x, int32_t y, const PartCanvas& canvas,
                 const std::vector<ShadeRamp>& ramps, Rgb outline)
{
    for (int32_t row = 0; row < canvas.height; ++row)
        for (int32_t column = 0; column < canvas.width; ++column) {
            const int8_t part = canvas.at(column, row);
            // An empty pixel becomes outline when one of its four neighbours holds any part. Only
            // pixels inside the canvas are visited, so a part touching the canvas edge gets no
            // outline on that side.
            if (part < 0) {
                const bool besideFigure = canvas.at(column - 1, row) >= 0 ||
                                          canvas.at(column + 1, row) >= 0 ||
                                          canvas.at(column, row - 1) >= 0 || canvas.at(column, row + 1) >= 0;
                if (besideFigure)
                    plot(picture, x + column, y + row, outline);
                continue;
            }
            // The part number indexes ramps directly, so every part painted must be below
            // ramps.size().
            const ShadeRamp& ramp = ramps[static_cast<size_t>(part)];
            Rgb colour = ramp.base;
            // Shadow on the bottom-right edge wins over light on the top-left. A part one pixel
            // wide therefore comes out all shadow.
            if (canvas.at(column + 1, row) != part || canvas.at(column, row + 1) != part)
                colour = ramp.shadow;
            else if (canvas.at(column - 1, row) != part || canvas.at(column, row - 1) != part)
                colour = ramp.light;
            plot(picture, x + column, y + row, colour);
        }
}

} // namespace assetgen
