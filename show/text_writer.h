// text_writer.h: the text format ('\r' starts a line, '@' ends a typed text), the atlas
// font, measuring, and typing the current message with its blinking cursor.
#pragma once
#include <cstdint>

extern const char* drawnText;   // the text being measured and drawn
extern int32_t textLength;      // characters of drawnText, end marker included
extern int32_t textLineCount;   // number of '\r' in drawnText
extern int32_t textLongestLine; // longest run between line breaks
extern int32_t typedCount;      // characters typed so far
extern int32_t lineIndex;       // current typed line; -1 before the first '\r'
extern float penX;              // x of the current line's start
extern float penY;              // y of the current line's centre
extern int32_t cursorChar;      // 126, the block drawn as the cursor

// A glyph's corners about the pen for pixel scale s: 4s wide, 8s tall, centred.
extern int32_t textGlyphQuad[8];
// Texture corners of the glyph of code c, in textGlyphQuad's corner order.
void setGlyphTexCoords(float texCoords[8], int32_t c);
// Fills a glyph quad for pixel scale s (text and debug panel share the shape).
void setGlyphQuad(int32_t quad[8], int32_t s);

// Measures drawnText into textLength, textLineCount, textLongestLine; typedCount = 0.
void measureText();
// Types currentMessage from textStartTime (the boot screen's render state is assumed).
void drawTypedText();
