#include "music/song_timeline.h"

#include "music/output_ring.h"

double secondsUntilHeard(Module* module, int32_t order, int32_t row, int32_t occurrence, double maxSeconds)
{
    if (!module || !startOfflinePlayback(module))
        return -1.0;
    double found = -1.0;
    int32_t seen = 0;
    bool inside = false; // the previous block already showed the position
    for (int64_t block = 0; found < 0 && block * blockFrames < maxSeconds * sampleRate; ++block) {
        const int32_t slot = writeBlock.load();
        renderNextBlock();
        const PositionRecord& record = positionRecords[slot];
        const bool at = record.order == order && record.row == row;
        if (at && !inside && ++seen == occurrence)
            found = static_cast<double>(block) * blockFrames / sampleRate;
        inside = at;
    }
    stopPlayback(module);
    return found;
}
