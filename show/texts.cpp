// texts.cpp: the show's texts. The six lines of logo art appear twice: in the boot
// banner, where the base line's gaps are filled with '=', and alone in logoText.
#include "show/texts.h"

// Each message opens with '\r', so the pen is placed on the first line before any glyph. Each ends
// with '@', the position where the cursor blinks once typing is done. A further '\r' starts a
// second line.
const char helloText[] = "\rHello world@";
const char presentText[] = "\rWe are proud to present a\rnew release by Kelpfinder@";
const char titleText[] = "\rCorsairs of Grey Harbor@";
const char shadersText[] = "\rNo shaders were harmed during the making of this intro@";
const char sailorsText[] = "\rOur laboratories reported that\r3.14% of sailors are PI rates@";
const char colorSchemesText[] = "\rOur color schemes beats your color schemes@";
const char demoShockText[] = "\rKool demo shock to japanese brain!@";
const char thanksText[] = "\rThanks for watching this 80kb demo@";
const char quitText[] = "\rNow you can press ESC to quit\ror choose to watch it again!@";
const char heroesText[] = "\rThe heroes of the day are:@";

// clang-format off
const char bootBanner[] =
    "\r" "Copyright ^ 1987 Kelpfinder Software."
    "\r" "All rights reserved."
    "\r" "Release 1.3"
    "\r"
    "\r" " _  _       _      __  _        _      "
    "\r" "| |/ / ___ | |___ / _|(_)___   | | ___  __  "
    "\r" "|   < / _ \\| | _ \\| |_ _|   \\ _| |/ _ \\| _| "
    "\r" "| |\\ \\| __/| | __/| _|| | | |/ . || __/| | "
    "\r" "|_| \\_\\___||_| |  |_| |_|_|_|\\___|\\___||_|"
    "\r" "-=-=-=-=-=-=-|_|=-=-=-=-=-=-=-=-=-=-========"
    "\r"
    "\r" "Loading & decrunching data..."
    "\r" "@";

// Unlike the banner's copy, this has no '@' marker and uses spaced '-' on its base line.
// measureText counts every character of it as art.
const char logoText[] =
    "\r" " _  _       _      __  _        _      "
    "\r" "| |/ / ___ | |___ / _|(_)___   | | ___  __  "
    "\r" "|   < / _ \\| | _ \\| |_ _|   \\ _| |/ _ \\| _| "
    "\r" "| |\\ \\| __/| | __/| _|| | | |/ . || __/| | "
    "\r" "|_| \\_\\___||_| |  |_| |_|_|_|\\___|\\___||_|"
    "\r" "- - - - - - -|_| - - - - - - - - - - ";
// clang-format on
