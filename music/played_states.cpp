// played_states.cpp: the states a song's rows started in.
#include "music/played_states.h"

namespace kelpplay {

bool startsRow(const Module* module, int32_t* order, int32_t* row)
{
    if (module->tick != 0 || module->patternDelay != 0)
        return false;
    *order = module->nextOrder >= 0 ? module->nextOrder : module->order;
    *row = module->nextRow >= 0 ? module->nextRow : module->row;
    return true;
}

bool PlayedStates::add(const Player& player, int32_t order, int32_t row)
{
    const Module* module = player.playingModule;
    LoopState state{order, row, module->patternStartRow, {}};
    // A pattern start row carried in counts as looping too, so the whole state goes to the set.
    bool looping = state.patternStartRow != 0;
    for (int c = 0; c < module->channelCount; ++c) {
        const MusicChannel& channel = player.musicChannels[c];
        if (channel.loopCount != 0) {
            state.loops[c][0] = channel.loopStartRow;
            state.loops[c][1] = channel.loopCount;
            looping = true;
        }
    }
    if (looping)
        return loopingRows.insert(state).second;
    // Order and row must each be below 256; for example, order 2, row 5 gives bit 517.
    const size_t index = static_cast<size_t>(order * maxRows + row);
    if (plainRows[index])
        return false;
    plainRows[index] = true;
    return true;
}

void PlayedStates::clear()
{
    plainRows.reset();
    loopingRows.clear();
}

} // namespace kelpplay
