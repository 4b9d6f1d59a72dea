// playback_profile.cpp: which switch each profile sets.
#include "music/playback_profile.h"

#include <cstring>
#include <initializer_list>

namespace kelpplay {

namespace {

// One row per switch: a pointer to the profile's bool member, and the value that member takes in
// each profile.
struct ProfileSwitch {
    bool PlaybackProfile::*rule;
    bool show;
    bool ft2;
};

// Every row is false for show and true for ft2. A PlaybackProfile member with no row here stays
// false in both profiles.
constexpr ProfileSwitch profileSwitches[] = {
    {&PlaybackProfile::keyOffMutesVolume, false, true},
    {&PlaybackProfile::onePointEnvelopes, false, true},
    {&PlaybackProfile::fineVoiceVolume, false, true},
    {&PlaybackProfile::squareRootPanning, false, true},
    {&PlaybackProfile::arpeggioFromRowEnd, false, true},
    {&PlaybackProfile::arpeggioPastSixteenTicks, false, true},
    {&PlaybackProfile::keyOffAtParameterTick, false, true},
    {&PlaybackProfile::volumeSlidesSkipRowTick, false, true},
    {&PlaybackProfile::volumePortamentoSlides, false, true},
    {&PlaybackProfile::volumePortamentoSpeedWins, false, true},
    {&PlaybackProfile::setVolumeClamps, false, true},
    {&PlaybackProfile::breakInLastOrderRestarts, false, true},
    {&PlaybackProfile::startRowPastTheEnd, false, true},
    {&PlaybackProfile::amigaC4At8363, false, true},
    {&PlaybackProfile::outOfRangeNotesIgnored, false, true},
    {&PlaybackProfile::noteBesideK00Ignored, false, true},
    {&PlaybackProfile::volumePortamentoHidesK00, false, true},
    {&PlaybackProfile::lostInstrumentAloneIgnored, false, true},
    {&PlaybackProfile::lostInstrumentNoteCentred, false, true},
    {&PlaybackProfile::keyOffKeepsEnvelopeOnReset, false, true},
    {&PlaybackProfile::releasedSustainEndsLoop, false, true},
    {&PlaybackProfile::instrumentAloneWaitsForNote, false, true},
    {&PlaybackProfile::finetuneInEighths, false, true},
    {&PlaybackProfile::portamentoKeepsDirection, false, true},
    {&PlaybackProfile::portamentoInstrumentLatched, false, true},
    {&PlaybackProfile::portamentoKeepsFinetune, false, true},
    {&PlaybackProfile::portamentoTargetFromNote, false, true},
    {&PlaybackProfile::halfwayRoundsDown, false, true},
    {&PlaybackProfile::arpeggioFromNoteTable, false, true},
    {&PlaybackProfile::rowKeepsPitch, false, true},
    {&PlaybackProfile::sixteenBitPeriods, false, true},
    {&PlaybackProfile::vibratoParameterEachTick, false, true},
    {&PlaybackProfile::volumePanningSlidesClamp, false, true},
    {&PlaybackProfile::retriggerCountsRowTick, false, true},
    {&PlaybackProfile::fiveMillisecondRamps, false, true},
};

// column picks which of a row's two values is used. The profile is value-initialized, so any
// switch not in the table starts false.
constexpr PlaybackProfile buildProfile(const char* name, bool ProfileSwitch::*column)
{
    PlaybackProfile profile{};
    profile.name = name;
    // Writes the chosen column's value into the member that the row points to.
    for (const ProfileSwitch& entry : profileSwitches)
        profile.*(entry.rule) = entry.*column;
    return profile;
}

} // namespace

const PlaybackProfile showProfile = buildProfile("show", &ProfileSwitch::show);
const PlaybackProfile ft2Profile = buildProfile("ft2", &ProfileSwitch::ft2);

// The match is by exact, case-sensitive name. A null name, or one matching neither profile,
// returns null.
const PlaybackProfile* findPlaybackProfile(const char* name)
{
    for (const PlaybackProfile* profile : {&showProfile, &ft2Profile})
        if (name && std::strcmp(name, profile->name) == 0)
            return profile;
    return nullptr;
}

} // namespace kelpplay
