// credits_card.cpp: the credits card: a framed panel with three lines of credits, each
// with a small icon for the craft (code, graphics, music).
#include "tools/assetgen/atlas.h"

#include <string_view>
#include <vector>

#include "tools/assetgen/atlas_palette.h"
#include "tools/assetgen/pixel_fonts.h"

namespace assetgen {

namespace {

// One credit row: the craft in tiny gold letters, the name below it in paper, and the icon to
// their left.
struct CreditLine {
    std::string_view craft;
    std::string_view name;
    std::vector<std::string_view> icon; // 12 x 12
};

// Keys for the icon art; where a hue has two tones, lower case is the base tone and upper case the
// lighter one, as with y/Y and r/R.
const std::vector<PaletteEntry> iconColours = {
    {'k', palette::ink},       {'g', palette::midGrey},   {'w', palette::paper}, {'s', palette::sky},
    {'y', palette::gold},      {'Y', palette::goldLight}, {'r', palette::red},   {'R', palette::redLight},
    {'b', palette::navyLight}, {'G', palette::kelpLight}, {'n', palette::brown},
};

const CreditLine creditLines[] = {
    {"CODE",
     "Bosun",
     {
         "wwwwwwwwwwww",
         "wggggggggggw",
         "wgkkkkkkkkgw",
         "wgkGkkkkkkgw",
         "wgkkGkkkkkgw",
         "wgkGkGGGkkgw",
         "wgkkkkkkkkgw",
         "wggggggggggw",
         "wwwwwwwwwwww",
         "....gggg....",
         "..wwwwwwww..",
         "..gggggggg..",
     }},
    {"GRAPHICS",
     "Coral",
     {
         "...YYYYYY...",
         "..YyyyyyyY..",
         ".YyrryybbyY.",
         "YyyrryybbyyY",
         "YyyyyyyyyyyY",
         "YyGGyy..yyyY",
         "YyGGyy..yyY.",
         "YyyyyyyyyY..",
         ".YyyysssyY..",
         "..YyyssyyY..",
         "...YYYYYY...",
         "............",
     }},
    {"MUSIC",
     "Marlin",
     {
         "....wwwwwwww",
         "....wssssssw",
         "....wwwwwwww",
         "....w......w",
         "....w......w",
         "....w......w",
         "....w......w",
         ".sssw...sssw",
         "swwww..swwww",
         "swwws..swwws",
         ".sss....sss.",
         "............",
     }},
};

// Each fill is inset one pixel more than the last and overwrites it. This leaves goldDark and gold
// one-pixel rings around the navyDark panel, and the outermost pixel ring of creditsRect
// untouched.
void drawFrame(Picture& atlas)
{
    const AtlasRect& r = creditsRect;
    fillRect(atlas, r.x + 1, r.y + 1, r.width - 2, r.height - 2, palette::goldDark);
    fillRect(atlas, r.x + 2, r.y + 2, r.width - 4, r.height - 4, palette::gold);
    fillRect(atlas, r.x + 3, r.y + 3, r.width - 6, r.height - 6, palette::navyDark);
    // Lit top-left inner edge, rivets in the corners.
    fillRect(atlas, r.x + 3, r.y + 3, r.width - 6, 1, palette::navy);
    fillRect(atlas, r.x + 3, r.y + 3, 1, r.height - 6, palette::navy);
    // Rivets start 5 pixels in from the left and top and 7 in from the right and bottom. With
    // width 104 the right ones cover x+97..x+98, so both side margins are 5 pixels.
    for (int32_t cx : {r.x + 5, r.x + r.width - 7})
        for (int32_t cy : {r.y + 5, r.y + r.height - 7})
            fillRect(atlas, cx, cy, 2, 2, palette::goldLight);
}

} // namespace

void drawCreditsCard(Picture& atlas)
{
    drawFrame(atlas);
    // Rows start 10 pixels below the top and are 21 apart, giving y offsets 10, 31 and 52. The
    // last 12-row icon ends at 64, inside the card's 76 rows.
    int32_t y = creditsRect.y + 10;
    for (const CreditLine& line : creditLines) {
        // The icon spans columns x+10..x+21; both lines of text start at x+28, the name 7 rows
        // below the craft.
        drawCharArt(atlas, creditsRect.x + 10, y, line.icon, iconColours);
        drawTinyText(atlas, creditsRect.x + 28, y, line.craft, palette::gold);
        drawText(atlas, creditsRect.x + 28, y + 7, line.name, palette::paper);
        y += 21;
    }
}

} // namespace assetgen
