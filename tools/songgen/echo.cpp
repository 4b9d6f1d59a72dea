// echo.cpp: the lead's echo, carried across order ends and kept inside the chords.
#include "tools/songgen/echo.h"

#include <cstdlib>

namespace songgen {

namespace {

constexpr uint8_t echoPanning = 200;

struct Place {
    size_t order;
    int row;
};

const Chord* chordAt(const ScoredPattern& order, int row)
{
    const size_t bar = static_cast<size_t>(row / rowsPerBar);
    return bar < order.bars.size() ? order.bars[bar] : nullptr;
}

bool isNote(const XmCell& cell)
{
    return cell.note != 0 && cell.note != keyOffNote;
}

// Puts the echo of one lead cell at `to`, unless the note would sound against a new chord
// there: then the echo sounding before is ended instead.
void echoCell(std::vector<ScoredPattern>& orders, const XmCell& source, const Chord* sourceChord, Place to,
              const EchoSetting& echo)
{
    ScoredPattern& target = orders[to.order];
    if (target.pattern.at(to.row, echoTrack).note != 0)
        return; // the order's own echo has this row
    const Chord* chord = chordAt(target, to.row);
    const bool clashes = isNote(source) && chord && chord != sourceChord && !chordHas(*chord, source.note);
    if (clashes || source.note == keyOffNote) {
        writeNote(target.pattern, echoTrack, to.row, keyOffNote, 0);
    } else if (source.effect == tonePortaEffect) {
        writeNote(target.pattern, echoTrack, to.row, source.note, 0, -1, source.effect, source.param);
    } else {
        writeNote(target.pattern, echoTrack, to.row, source.note, lead, echo.volume, setPanningEffect,
                  echoPanning);
    }
}

void echoOrder(std::vector<ScoredPattern>& orders, size_t order)
{
    ScoredPattern& source = orders[order];
    const int rows = source.pattern.rowCount;
    for (int row = 0; row < rows; ++row) {
        const XmCell cell = source.pattern.at(row, leadTrack);
        if (cell.note == 0)
            continue;
        const int delayed = row + source.echo.delayRows;
        const Place to = delayed < rows ? Place{order, delayed} : Place{order + 1, delayed - rows};
        if (to.order < orders.size())
            echoCell(orders, cell, chordAt(source, row), to, source.echo);
    }
}

// Ends, at each bar's first row, an echo note still sounding from before that is not in
// the bar's chord.
void endClashingEchoes(std::vector<ScoredPattern>& orders)
{
    uint8_t sounding = 0;
    for (ScoredPattern& order : orders)
        for (int row = 0; row < order.pattern.rowCount; ++row) {
            XmCell& cell = order.pattern.at(row, echoTrack);
            const Chord* chord = chordAt(order, row);
            if (cell.note == 0 && row % rowsPerBar == 0 && sounding != 0 && chord &&
                !chordHas(*chord, sounding))
                writeNote(order.pattern, echoTrack, row, keyOffNote, 0);
            if (cell.note != 0)
                sounding = cell.note == keyOffNote ? 0 : cell.note;
        }
}

bool secondApart(uint8_t a, uint8_t b)
{
    const int apart = std::abs(a - b) % 12;
    return apart == 1 || apart == 2 || apart == 10 || apart == 11;
}

// Silences the echo on each row where it would sound a second from the lead: there it is
// heard as a wrong note rather than an echo. A key-off would fade too slowly.
void silenceEchoesRubbingTheLead(std::vector<ScoredPattern>& orders)
{
    uint8_t lead = 0, echo = 0;
    for (ScoredPattern& order : orders)
        for (int row = 0; row < order.pattern.rowCount; ++row) {
            const XmCell& leadCell = order.pattern.at(row, leadTrack);
            XmCell& echoCell = order.pattern.at(row, echoTrack);
            if (leadCell.note != 0)
                lead = leadCell.note == keyOffNote ? 0 : leadCell.note;
            if (echoCell.note != 0)
                echo = echoCell.note == keyOffNote ? 0 : echoCell.note;
            if (lead != 0 && echo != 0 && secondApart(lead, echo)) {
                echoCell = XmCell{0, 0, 0, setVolumeEffect, 0};
                echo = 0;
            }
        }
}

} // namespace

void writeEchoes(std::vector<ScoredPattern>& orders)
{
    // Last order first, so that an order's own echo is in place before the previous
    // order's echo carries over into it.
    for (size_t order = orders.size(); order-- > 0;)
        if (orders[order].echo.delayRows > 0)
            echoOrder(orders, order);
    endClashingEchoes(orders);
    silenceEchoesRubbingTheLead(orders);
}

} // namespace songgen
