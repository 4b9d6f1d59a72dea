// glow_sheet.cpp: draws the glow sheet from radial falloffs and a lit sphere.
#include "tools/assetgen/glow_sheet.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

uint8_t toByte(double value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// Distance of a pixel's centre from a point.
double distanceFrom(int32_t x, int32_t y, double cx, double cy)
{
    return std::hypot(x + 0.5 - cx, y + 0.5 - cy);
}

// A white core inside a coloured halo; both reach exactly zero at radius.
void drawRadialGlow(Picture& sheet, const AtlasRect& cell, double radius, double coreRadius, double haloR,
                    double haloG, double haloB)
{
    const double cx = cell.x + cell.width / 2.0;
    const double cy = cell.y + cell.height / 2.0;
    for (int32_t y = cell.y; y < cell.y + cell.height; ++y)
        for (int32_t x = cell.x; x < cell.x + cell.width; ++x) {
            const double d = distanceFrom(x, y, cx, cy);
            if (d >= radius)
                continue;
            const double fade = 1.0 - d / radius;
            const double halo = fade * fade * 0.9;
            const double core = std::exp(-(d * d) / (coreRadius * coreRadius)) * fade;
            sheet.at(x, y) = {toByte(halo * haloR + core), toByte(halo * haloG + core),
                              toByte(halo * haloB + core)};
        }
}

// A right-pointing arrow: a shaft and a triangular head, with a grey rim.
void drawArrow(Picture& sheet)
{
    const int32_t x0 = arrowRect.x;
    const int32_t y0 = arrowRect.y;
    for (int32_t y = 1; y < arrowRect.height - 1; ++y)
        for (int32_t x = 1; x < arrowRect.width - 1; ++x) {
            const double v = std::fabs(y + 0.5 - arrowRect.height / 2.0); // distance from the axis
            const bool shaft = x >= 2 && x <= 8 && v <= 2.0;
            const bool head = x >= 8 && x <= 13 && v <= (13.5 - x) * 1.15;
            if (!shaft && !head)
                continue;
            const bool rim = (shaft && !head && v > 1.0) || (head && v > (13.5 - x) * 1.15 - 1.0);
            sheet.at(x0 + x, y0 + y) = rim ? Rgb{170, 170, 170} : white;
        }
}

// A grey ball lit from the upper left, with a soft highlight.
void drawSphere(Picture& sheet)
{
    const double cx = sphereRect.x + sphereRect.width / 2.0;
    const double cy = sphereRect.y + sphereRect.height / 2.0;
    constexpr double radius = 6.5;
    const double light[3] = {-0.5, -0.6, 0.62};
    for (int32_t y = sphereRect.y; y < sphereRect.y + sphereRect.height; ++y)
        for (int32_t x = sphereRect.x; x < sphereRect.x + sphereRect.width; ++x) {
            const double nx = (x + 0.5 - cx) / radius;
            const double ny = (y + 0.5 - cy) / radius;
            const double nn = nx * nx + ny * ny;
            if (nn >= 1.0)
                continue;
            const double nz = std::sqrt(1.0 - nn);
            const double diffuse = std::max(0.0, nx * light[0] + ny * light[1] + nz * light[2]);
            const double shine = std::pow(diffuse, 24.0);
            const double grey = 0.12 + 0.55 * diffuse + 0.3 * shine;
            const uint8_t v = toByte(grey);
            sheet.at(x, y) = {v, v, v};
        }
}

} // namespace

Picture drawGlowSheet()
{
    Picture sheet = makePicture(glowSheetSize, glowSheetSize);
    drawRadialGlow(sheet, glowCellRect, glowRadius, 4.5, 1.0, 0.62, 0.3);
    drawRadialGlow(sheet, dotRect, 5.5, 1.8, 0.5, 0.75, 1.0);
    drawArrow(sheet);
    drawSphere(sheet);
    return sheet;
}

} // namespace assetgen
