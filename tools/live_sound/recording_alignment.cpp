// recording_alignment.cpp: the render's windows of windowFrames frames are indexed by a
// rolling hash; the recording is walked frame by frame while it equals the render, and where
// it stops, the next recorded window found in the index takes the render up again. Silent
// windows are left out of both: silence matches anywhere.
#include "tools/live_sound/recording_alignment.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr uint64_t hashFactor = 0x100000001b3ull;

// A hash of every window: hashes[i] covers frames[i .. i + window).
std::vector<uint64_t> windowHashes(const std::vector<StereoFrame>& frames, int32_t window)
{
    const int64_t count = static_cast<int64_t>(frames.size()) - window + 1;
    std::vector<uint64_t> hashes(static_cast<size_t>(std::max<int64_t>(count, 0)));
    if (count <= 0)
        return hashes;
    uint64_t leading = 1; // hashFactor ^ (window - 1): the weight of the frame that leaves
    for (int32_t i = 1; i < window; ++i)
        leading *= hashFactor;
    uint64_t hash = 0;
    for (int32_t i = 0; i < window; ++i)
        hash = hash * hashFactor + frames[i];
    hashes[0] = hash;
    for (int64_t i = 1; i < count; ++i) {
        hash = (hash - frames[i - 1] * leading) * hashFactor + frames[i + window - 1];
        hashes[i] = hash;
    }
    return hashes;
}

// loud[i]: the frames before i that are not silence, so a window's silence is one subtraction.
std::vector<int64_t> loudFramesBefore(const std::vector<StereoFrame>& frames)
{
    std::vector<int64_t> loud(frames.size() + 1, 0);
    for (size_t i = 0; i < frames.size(); ++i)
        loud[i + 1] = loud[i] + (frames[i] != 0);
    return loud;
}

struct Track {
    const std::vector<StereoFrame>& frames;
    std::vector<uint64_t> hashes;
    std::vector<int64_t> loud;
    int32_t window;

    Track(const std::vector<StereoFrame>& of, int32_t windowFrames)
        : frames(of), hashes(windowHashes(of, windowFrames)), loud(loudFramesBefore(of)), window(windowFrames)
    {}
    int64_t windows() const { return static_cast<int64_t>(hashes.size()); }
    bool silentWindow(int64_t at) const { return loud[at + window] == loud[at]; }
};

// The render's loud windows by hash, then position.
std::vector<std::pair<uint64_t, int64_t>> indexWindows(const Track& render)
{
    std::vector<std::pair<uint64_t, int64_t>> index;
    index.reserve(static_cast<size_t>(render.windows()));
    for (int64_t i = 0; i < render.windows(); ++i)
        if (!render.silentWindow(i))
            index.emplace_back(render.hashes[i], i);
    std::sort(index.begin(), index.end());
    return index;
}

struct Match {
    int64_t recordingFrame;
    int64_t renderFrame;
};

class Aligner {
public:
    Aligner(const std::vector<StereoFrame>& render, const std::vector<StereoFrame>& recording,
            const AlignmentSettings& settings)
        : render_(render, settings.windowFrames), recording_(recording, settings.windowFrames),
          index_(indexWindows(render_)), maxShift_(settings.maxShiftFrames)
    {}

    Alignment run()
    {
        Alignment alignment;
        Match start{};
        if (!findStart(&start))
            return alignment;
        alignment.found = true;
        alignment.firstFrame = start.recordingFrame;
        int64_t offset = start.recordingFrame - start.renderFrame;
        alignment.startOffset = offset;
        int64_t at = start.recordingFrame;
        for (;;) {
            const int64_t runEnd = endOfRun(at, offset);
            alignment.matchedFrames += runEnd - at;
            alignment.endFrame = runEnd;
            Match next{};
            if (runEnd - offset >= static_cast<int64_t>(render_.frames.size()) ||
                !takeUp(runEnd, offset, &next))
                break;
            const int64_t newOffset = next.recordingFrame - next.renderFrame;
            const int64_t loud = recording_.loud[next.recordingFrame] - recording_.loud[runEnd];
            alignment.glitches.push_back({runEnd, next.recordingFrame - runEnd, loud, newOffset - offset});
            offset = newOffset;
            at = next.recordingFrame;
        }
        alignment.endOffset = offset;
        return alignment;
    }

private:
    bool sameWindow(int64_t recordingFrame, int64_t renderFrame) const
    {
        const auto from = recording_.frames.begin() + recordingFrame;
        return std::equal(from, from + recording_.window, render_.frames.begin() + renderFrame);
    }

    // The render's positions whose window hashes as the recording's window at recordingFrame.
    std::pair<const std::pair<uint64_t, int64_t>*, const std::pair<uint64_t, int64_t>*>
    candidates(int64_t recordingFrame) const
    {
        const uint64_t hash = recording_.hashes[recordingFrame];
        const auto byHash = [](const std::pair<uint64_t, int64_t>& entry, uint64_t value) {
            return entry.first < value;
        };
        const auto first = std::lower_bound(index_.begin(), index_.end(), hash, byHash);
        auto last = first;
        while (last != index_.end() && last->first == hash)
            ++last;
        return {index_.data() + (first - index_.begin()), index_.data() + (last - index_.begin())};
    }

    // The first loud recorded window found in the render, at the render's earliest place.
    bool findStart(Match* start) const
    {
        for (int64_t r = 0; r < recording_.windows(); ++r) {
            if (recording_.silentWindow(r))
                continue;
            const auto [first, last] = candidates(r);
            for (auto entry = first; entry != last; ++entry) {
                if (sameWindow(r, entry->second)) {
                    *start = {r, entry->second}; // the index is sorted by position within a hash
                    return backUp(start, 0);
                }
            }
        }
        return false;
    }

    // Moves a match back over the frames before it that match too, down to the recording's
    // frame floor.
    bool backUp(Match* match, int64_t floor) const
    {
        while (match->recordingFrame > floor && match->renderFrame > 0 &&
               recording_.frames[match->recordingFrame - 1] == render_.frames[match->renderFrame - 1]) {
            --match->recordingFrame;
            --match->renderFrame;
        }
        return true;
    }

    // One past the last frame from at on that equals the render under offset.
    int64_t endOfRun(int64_t at, int64_t offset) const
    {
        const int64_t recorded = static_cast<int64_t>(recording_.frames.size());
        const int64_t rendered = static_cast<int64_t>(render_.frames.size());
        while (at < recorded && at - offset < rendered &&
               recording_.frames[at] == render_.frames[at - offset])
            ++at;
        return at;
    }

    // Where the render goes on after a glitch at glitchFrame: the first loud recorded window
    // found in the render within maxShift of the old offset. Of several places, the one
    // whose shift lies closest to what the glitch can have done: put in at most the silence
    // recorded so far, or left frames out.
    bool takeUp(int64_t glitchFrame, int64_t offset, Match* next) const
    {
        for (int64_t r = glitchFrame; r < recording_.windows(); ++r) {
            if (recording_.silentWindow(r))
                continue;
            const int64_t gap = r - glitchFrame;
            int64_t bestDistance = std::numeric_limits<int64_t>::max();
            const auto [first, last] = candidates(r);
            for (auto entry = first; entry != last; ++entry) {
                const int64_t shift = r - entry->second - offset;
                const int64_t distance = shift < 0 ? -shift : std::max<int64_t>(shift - gap, 0);
                if (std::abs(shift) <= maxShift_ && distance < bestDistance && sameWindow(r, entry->second)) {
                    bestDistance = distance;
                    *next = {r, entry->second};
                }
            }
            if (bestDistance != std::numeric_limits<int64_t>::max())
                return backUp(next, glitchFrame);
        }
        return false;
    }

    Track render_;
    Track recording_;
    std::vector<std::pair<uint64_t, int64_t>> index_;
    int64_t maxShift_;
};

} // namespace

Alignment alignRecording(const std::vector<StereoFrame>& render, const std::vector<StereoFrame>& recording,
                         const AlignmentSettings& settings)
{
    if (settings.windowFrames <= 0)
        return {};
    return Aligner(render, recording, settings).run();
}
