// browser_show.cpp: the browser's side of the show: the start after the page's start
// screen, the frame per animation frame with the music's position on the console, and the
// still picture that is compared with the capture of the same frame.
#include "app/browser_show.h"

#include "app/app_state.h"
#include "app/capture_options.h"
#include "app/embedded_song.h"
#include "app/gl_window.h"
#include "app/main_loop.h"
#include "app/program.h"
#include "app/virtual_frame.h"
#include "music/playback.h"
#include "music/song_length.h"
#include "platform/platform.h"
#include "show/scene_table.h"
#include "show/show_music.h"
#include "show/show_state.h"

#include <cmath>
#include <cstdio>

namespace {
int64_t lastReport = 0; // counter at the last console line

// The scene the show has switched to by the order and row it follows; "boot" before any.
const char* sceneName()
{
    const Show& state = show();
    const char* name = "boot";
    for (const Scene& scene : sceneTable)
        if (state.musicStarted && (state.musicOrder > scene.order ||
                                   (state.musicOrder == scene.order && state.musicRow >= scene.row)))
            name = scene.name;
    return name;
}

void reportMusicPosition()
{
    const int64_t now = platformCounter();
    if (lastReport != 0 && now - lastReport < platformCounterFrequency())
        return;
    lastReport = now;
    const kelpplay::Player& player = showPlayer();
    std::printf("music order %d row %d ms %d scene %s\n", playedOrder(player), playedRow(player),
                playedTimeMs(player), sceneName());
}
} // namespace

bool startBrowserShow(bool fullscreen)
{
    kelpplay::setPlaybackFeed(kelpplay::PlaybackFeed::pumped);
    return startShow(fullscreen ? WindowChoice::fullscreen : WindowChoice::windowed);
}

bool runBrowserShowFrame()
{
    // The audio callback pumps too; this keeps the picture in time when it comes late.
    kelpplay::pumpPlayback();
    const bool windowKept = runBrowserFrame();
    reportMusicPosition();
    return windowKept;
}

void pumpBrowserAudio()
{
    kelpplay::pumpPlayback();
}

bool drawBrowserStill(double seconds, int32_t fps)
{
    // From the page's address: a bad value would draw nothing or run the show for ever.
    if (!(seconds >= 0 && seconds <= kelpplay::longestSongSeconds) || fps < 1 || fps > maxCaptureFps) {
        std::fprintf(stderr, "still refused: seconds must be 0 to %d and fps 1 to %d\n",
                     kelpplay::longestSongSeconds, maxCaptureFps);
        return false;
    }
    kelpplay::setPlaybackFeed(kelpplay::PlaybackFeed::pumped);
    platformUseVirtualClock(true);
    platformSetVirtualTime(0.0);
    if (!startShow(WindowChoice::windowed))
        return false;
    const int64_t last = std::llround(seconds * fps);
    for (int64_t frame = 0; frame <= last; ++frame)
        runVirtualFrame(frame, fps, frame == last);
    std::printf("still: frame %lld at %d fps (%.3f s), scene %s\n", static_cast<long long>(last), fps,
                static_cast<double>(last) / fps, sceneName());
    return true;
}
