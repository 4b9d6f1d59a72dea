// texts.h: every text the show types or lays out in 3D, in the text format of the
// text writer ('\r' starts a line, '@' ends a typed text).
#pragma once

// ---------------------------------------------------------------------------------------
// Scene messages (typed into the boot screen window)
// ---------------------------------------------------------------------------------------
extern const char helloText[];
extern const char presentText[];
extern const char titleText[];
extern const char shadersText[];
extern const char sailorsText[];
extern const char colorSchemesText[];
extern const char demoShockText[];
extern const char thanksText[];
extern const char quitText[];
extern const char heroesText[];

// ---------------------------------------------------------------------------------------
// Boot banner (the first message) and the logo art of the 3D logo layers
// ---------------------------------------------------------------------------------------
extern const char bootBanner[]; // 367 characters, 13 line breaks
extern const char logoText[];   // 255 characters, 6 lines, longest 44, no end marker
