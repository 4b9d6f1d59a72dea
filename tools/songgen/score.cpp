// score.cpp: the token notation of score.h.
#include "tools/songgen/score.h"

#include <algorithm>

namespace songgen {

namespace {

// Two characters per semitone from C up, so a matching pair's index halved is the semitone within
// the octave.
constexpr std::string_view noteLetters = "C-C#D-D#E-F-F#G-G#A-A#B-";

// Runs of spaces, and leading or trailing spaces, yield no empty tokens.
std::vector<std::string_view> splitTokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    size_t start = 0;
    while (start < line.size()) {
        while (start < line.size() && line[start] == ' ')
            ++start;
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos)
            end = line.size();
        if (end > start)
            tokens.push_back(line.substr(start, end - start));
        start = end;
    }
    return tokens;
}

bool insidePattern(const XmPattern& pattern, int track, int row)
{
    return row >= 0 && row < pattern.rowCount && track >= 0 && track < pattern.channelCount;
}

} // namespace

uint8_t noteNumber(std::string_view name)
{
    if (name.size() != 3 || name[2] < '0' || name[2] > '7')
        return 0;
    // For "A#2" the pair matches at i = 20, giving 1 + 10 + 12 × 2 = 35; names of other lengths,
    // unknown letters or octaves outside 0..7 give 0.
    for (size_t i = 0; i < noteLetters.size(); i += 2)
        if (noteLetters.substr(i, 2) == name.substr(0, 2))
            return static_cast<uint8_t>(1 + i / 2 + 12 * (name[2] - '0'));
    return 0;
}

uint8_t volumeColumn(int volume)
{
    // Volumes outside 0..64 are clamped, so 40 gives 0x38 and 80 gives 0x50.
    return static_cast<uint8_t>(0x10 + std::clamp(volume, 0, 64));
}

void writeNote(XmPattern& pattern, int track, int row, uint8_t note, uint8_t instrument, int volume,
               uint8_t effect, uint8_t param)
{
    if (!insidePattern(pattern, track, row))
        return;
    XmCell& cell = pattern.at(row, track);
    cell.note = note;
    // A key-off carries no instrument.
    cell.instrument = note == keyOffNote ? 0 : instrument;
    // A negative volume leaves the column at 0, so the sample's own volume is used.
    cell.volume = volume >= 0 ? volumeColumn(volume) : 0;
    cell.effect = effect;
    cell.param = param;
}

void writeEffect(XmPattern& pattern, int track, int row, uint8_t effect, uint8_t param)
{
    if (!insidePattern(pattern, track, row))
        return;
    pattern.at(row, track).effect = effect;
    pattern.at(row, track).param = param;
}

int writeLine(XmPattern& pattern, int track, int firstRow, std::string_view line, const Voice& voice)
{
    int row = firstRow;
    for (std::string_view token : splitTokens(line)) {
        if (token == "^^^") {
            writeNote(pattern, track, row, keyOffNote, 0);
        } else if (token == "~") {
            writeEffect(pattern, track, row, vibratoEffect, voice.vibrato);
        } else if (token != ".") {
            // Only a fourth character counts as the mark, so longer tokens fall through to
            // noteNumber's length check and write nothing.
            const char mark = token.size() == 4 ? token[3] : ' ';
            const uint8_t note = noteNumber(token.substr(0, 3));
            if (note != 0) {
                const uint8_t effect = mark == '~' ? vibratoEffect : mark == '/' ? tonePortaEffect : 0;
                const uint8_t param = mark == '~' ? voice.vibrato : mark == '/' ? voice.slide : 0;
                // A slide keeps the sounding note: no instrument, so nothing restarts.
                const uint8_t instrument = mark == '/' ? 0 : voice.instrument;
                // The beat is counted from the pattern's row 0, not from firstRow, so row 18 is
                // off the beat and row 20 on it.
                const bool onTheBeat = row % rowsPerBeat == 0;
                const int volume = onTheBeat || voice.offbeatVolume < 0 ? voice.volume : voice.offbeatVolume;
                writeNote(pattern, track, row, note, instrument, volume, effect, param);
            }
        }
        // Every token, even "." or a bad name, takes one row, so later tokens keep their places.
        ++row;
    }
    return row;
}

} // namespace songgen
