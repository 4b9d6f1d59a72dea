// Tests of app/video_formats.cpp: which names are videos, and the list the messages show.
#include "app/video_formats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VideoFormats, TheExtensionChoosesTheFormatInAnyCase)
{
    struct Case {
        const char* path;
        const char* extension; // null: not a video
    };
    // Only a .mp4, .mkv or .webm ending on the last path part counts, in any letter case. A bare
    // ".mp4" with no name before it, a trailing slash, an extension on a directory, or a suffix
    // such as .part does not count.
    const Case cases[] = {
        {"show.mp4", "mp4"},  {"show.MKV", "mkv"},    {"dir/show.WebM", "webm"},  {"take:1.mp4", "mp4"},
        {"-dash.mp4", "mp4"}, {"show.avi", nullptr},  {"show", nullptr},          {"show.mp4/", nullptr},
        {".mp4", nullptr},    {"v.mp4.d/x", nullptr}, {"show.mp4.part", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        const VideoFormat* format = videoFormatFor(c.path);
        EXPECT_EQ(isVideoPath(c.path), c.extension != nullptr) << c.path;
        // The extension is compared only when the case expects a video and a format was actually
        // found.
        if (c.extension && format) {
            EXPECT_STREQ(format->extension, c.extension) << c.path;
        }
    }
}

TEST(VideoFormats, TheListNamesEveryFormatForPeople)
{
    EXPECT_EQ(videoExtensionList(), ".mp4, .mkv or .webm");
}

} // namespace
