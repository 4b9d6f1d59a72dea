// song_render.cpp: loads the song from its bytes and renders one pass of the song's
// timeline.
#include "tools/songstat/song_render.h"

#include <algorithm>

#include "music/effect_types.h"
#include "music/loader.h"
#include "music/output_ring.h"
#include "music/song_length.h"

using namespace kelpplay;

namespace songstat {

namespace {

constexpr int64_t longestFrames = int64_t{longestSongSeconds} * 44100;

Player& songPlayer()
{
    static Player player;
    return player;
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
                note = movesTheSong(note.effect, note.param) ? PatternNote{0, 0, 0, note.effect, note.param}
                                                             : PatternNote{};
            }
    }
}

} // namespace

void ModuleDeleter::operator()(Module* module) const
{
    freeModule(songPlayer(), module);
}

ModulePtr loadSong(const std::vector<uint8_t>& xm)
{
    return ModulePtr(loadModuleFromMemory(songPlayer(), xm.data(), xm.size(), nullptr));
}

SongRender renderSong(const std::vector<uint8_t>& xm, const std::vector<int>& soundingTracks)
{
    SongRender result;
    ModulePtr module = loadSong(xm);
    if (!module)
        return result;
    if (!soundingTracks.empty())
        keepOnlyTracks(module.get(), soundingTracks);
    const SongTimeline timeline = songTimeline(module.get(), songPlayer().sampleRate, longestFrames);
    for (const PlayedRow& row : timeline.rows)
        result.rows.push_back({row.order, row.row, row.firstFrame});
    Player& player = songPlayer();
    if (!startOfflinePlayback(player, module.get()))
        return result;
    for (int64_t frames = 0; frames < timeline.endFrame; frames += player.blockFrames) {
        const int16_t* block = renderNextBlock(player);
        for (int i = 0; i < player.blockFrames; ++i) {
            result.left.push_back(block[2 * i]);
            result.right.push_back(block[2 * i + 1]);
        }
    }
    stopPlayback(player);
    result.left.resize(static_cast<size_t>(timeline.endFrame));
    result.right.resize(static_cast<size_t>(timeline.endFrame));
    return result;
}

} // namespace songstat
