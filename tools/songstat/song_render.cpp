// song_render.cpp: loads the song from its bytes and watches the sequencer's ticks for
// row starts and for the loop.
#include "tools/songstat/song_render.h"

#include <algorithm>

#include "music/loader.h"
#include "music/output_ring.h"
#include "music/sequencer.h"

namespace songstat {

namespace {

constexpr uint8_t patternBreakEffect = 0xD;
constexpr int64_t longestFrames = 20 * 60 * 44100; // a song that never goes back stops here

// The tick watch of the render in progress (the tick handler takes no context).
struct TickWatch {
    int64_t ticks = 0;
    int64_t loopFrame = -1; // first frame after the pass; -1 while the song has not gone back
    std::vector<RowStart>* rows = nullptr;
} watch;

void watchingTick(Module* module)
{
    const bool rowTick = module->tick == 0;
    const int64_t frame = watch.ticks * module->samplesPerTick;
    if (rowTick && module->nextOrder >= 0 && module->nextOrder <= module->order && watch.loopFrame < 0)
        watch.loopFrame = frame;
    ++watch.ticks;
    sequencerTick(module);
    if (rowTick && watch.loopFrame < 0)
        watch.rows->push_back({module->order, module->row, frame});
}

void keepOnlyTracks(Module* module, const std::vector<int>& soundingTracks)
{
    for (int p = 0; p < module->patternCount; ++p) {
        Pattern& pattern = module->patterns[p];
        for (int row = 0; row < pattern.rowCount; ++row)
            for (int track = 0; track < module->channelCount; ++track) {
                if (std::find(soundingTracks.begin(), soundingTracks.end(), track) != soundingTracks.end())
                    continue;
                PatternNote& note = pattern.cells[row * module->channelCount + track];
                note = note.effect == patternBreakEffect ? PatternNote{0, 0, 0, note.effect, note.param}
                                                         : PatternNote{};
            }
    }
}

} // namespace

void ModuleDeleter::operator()(Module* module) const
{
    freeModule(module);
}

ModulePtr loadSong(const std::vector<uint8_t>& xm)
{
    return ModulePtr(loadModuleFromMemory(xm.data(), xm.size(), nullptr));
}

SongRender renderSong(const std::vector<uint8_t>& xm, const std::vector<int>& soundingTracks)
{
    SongRender result;
    ModulePtr module = loadSong(xm);
    if (!module)
        return result;
    if (!soundingTracks.empty())
        keepOnlyTracks(module.get(), soundingTracks);
    watch = TickWatch{0, -1, &result.rows};
    module->tickHandler = watchingTick;
    if (!startOfflinePlayback(module.get()))
        return result;
    int64_t frames = 0;
    while (watch.loopFrame < 0 ? frames < longestFrames : frames < watch.loopFrame) {
        const int16_t* block = renderNextBlock();
        for (int i = 0; i < blockFrames; ++i) {
            result.left.push_back(block[2 * i]);
            result.right.push_back(block[2 * i + 1]);
        }
        frames += blockFrames;
    }
    stopPlayback(module.get());
    const size_t passFrames = static_cast<size_t>(watch.loopFrame < 0 ? frames : watch.loopFrame);
    result.left.resize(passFrames);
    result.right.resize(passFrames);
    return result;
}

} // namespace songstat
