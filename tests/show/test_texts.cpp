// test_texts.cpp: the show's texts keep the shape the text writer, the boot screen and
// the 3D logo layers are laid out for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "show/texts.h"

namespace {

// The lines that follow each '\r' (text before the first '\r' is not a line).
std::vector<std::string> linesOf(const char* text)
{
    std::vector<std::string> lines;
    for (const char* p = text; *p; ++p) {
        if (*p == '\r')
            lines.emplace_back();
        else if (!lines.empty())
            lines.back() += *p;
    }
    return lines;
}

struct MessageCase {
    const char* name;
    const char* text;
    size_t lineCount;
};

const MessageCase messages[] = {
    {"helloText", helloText, 1},         {"presentText", presentText, 2},
    {"titleText", titleText, 1},         {"shadersText", shadersText, 1},
    {"sailorsText", sailorsText, 2},     {"colorSchemesText", colorSchemesText, 1},
    {"demoShockText", demoShockText, 1}, {"thanksText", thanksText, 1},
    {"quitText", quitText, 2},           {"heroesText", heroesText, 1},
    {"bootBanner", bootBanner, 13},
};

std::string withoutFill(std::string line)
{
    for (char& c : line)
        if (c == '=')
            c = ' ';
    return line;
}

} // namespace

TEST(Texts, TypedTextsStartWithALineBreakAndEndWithTheMarkerOnly)
{
    for (const MessageCase& m : messages) {
        SCOPED_TRACE(m.name);
        size_t length = std::strlen(m.text);
        ASSERT_GT(length, 1u);
        EXPECT_EQ(m.text[0], '\r');
        EXPECT_EQ(m.text[length - 1], '@');
        EXPECT_EQ(std::strchr(m.text, '@'), m.text + length - 1) << "marker before the end";
        EXPECT_EQ(linesOf(m.text).size(), m.lineCount);
    }
}

TEST(Texts, OnlyPrintableCharactersAndNoCursorGlyph)
{
    // '~' is drawn as the dimmed cursor wherever it appears, so no text may use it.
    std::vector<const char*> all = {logoText};
    for (const MessageCase& m : messages)
        all.push_back(m.text);
    for (const char* text : all) {
        for (const char* p = text; *p; ++p) {
            if (*p == '\r')
                continue;
            EXPECT_GE(*p, ' ') << "control code in " << text;
            EXPECT_LT(*p, '~') << "cursor glyph or beyond in " << text;
        }
    }
}

TEST(Texts, BootBannerHasTheFixedLinesAroundTheLogo)
{
    EXPECT_EQ(std::strlen(bootBanner), 367u);
    std::vector<std::string> lines = linesOf(bootBanner);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0].size(), 37u);
    EXPECT_NE(lines[0].find('^'), std::string::npos) << "copyright sign";
    EXPECT_EQ(lines[1], "All rights reserved.");
    EXPECT_EQ(lines[2], "Release 1.3");
    EXPECT_EQ(lines[3], "");
    const size_t logoLengths[] = {39, 44, 44, 43, 42, 44};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lines[4 + i].size(), logoLengths[i]) << "logo line " << i;
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "Loading & decrunching data...");
    EXPECT_EQ(lines[12], "@");
}

TEST(Texts, LogoTextIsTheBannerArtWithoutTheBaseLineFill)
{
    EXPECT_EQ(std::strlen(logoText), 255u);
    EXPECT_EQ(std::strchr(logoText, '@'), nullptr);
    std::vector<std::string> logo = linesOf(logoText);
    std::vector<std::string> banner = linesOf(bootBanner);
    ASSERT_EQ(logo.size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(logo[i], banner[4 + i]) << "logo line " << i;
    EXPECT_EQ(logo[5].size(), 37u);
    EXPECT_EQ(logo[5].find('='), std::string::npos);
    // The banner's base line is the same line with its gaps and the rest of the width filled.
    EXPECT_EQ(withoutFill(banner[9]).substr(0, 37), logo[5]);
    EXPECT_EQ(banner[9].find_first_not_of('=', 37), std::string::npos);
}

TEST(Texts, LogoArtDraws145Glyphs)
{
    // The 3D logo layers draw one glyph (or 32 slices) per character above the space.
    int drawn = 0;
    for (const char* p = logoText; *p; ++p)
        drawn += static_cast<unsigned char>(*p) > 32;
    EXPECT_EQ(drawn, 145);
}
