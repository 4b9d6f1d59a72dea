// kelpplay_settings.cpp: the C interface's settings of the mix and of the rules.
#include "music/kelpplay_player.h"

using namespace kelpplay;

namespace {

constexpr double highestGain = 16.0;

// Channels count from 0 up to the module's channelCount; reading module needs the module every
// opened player has.
bool isChannel(const kp_player* player, int channel)
{
    return player && channel >= 0 && channel < player->module->channelCount;
}

} // namespace

extern "C" {

int kp_set_mute(kp_player* player, int channel, int muted)
{
    if (!isChannel(player, channel))
        return KP_ERROR_ARGUMENT;
    // Each channel takes one bit of a 32-bit mask, so channel must stay below 32 for the shift to
    // be defined.
    const uint32_t bit = uint32_t{1} << channel;
    uint32_t& mask = player->player.mix.mutedTracks;
    mask = muted ? mask | bit : mask & ~bit;
    return KP_OK;
}

int kp_get_mute(const kp_player* player, int channel)
{
    // A channel out of range reads as not muted.
    return isChannel(player, channel) ? static_cast<int>(player->player.mix.mutedTracks >> channel & 1) : 0;
}

int kp_set_gain(kp_player* player, double gain)
{
    // Writing the test negated also refuses NaN.
    if (!player || !(gain >= 0 && gain <= highestGain))
        return KP_ERROR_ARGUMENT;
    player->player.mix.gain = static_cast<float>(gain);
    return KP_OK;
}

double kp_get_gain(const kp_player* player)
{
    return player ? player->player.mix.gain : 0.0;
}

int kp_set_stereo_separation(kp_player* player, int percent)
{
    if (!player || percent < 0 || percent > 100)
        return KP_ERROR_ARGUMENT;
    player->player.mix.stereoSeparation = percent;
    return KP_OK;
}

int kp_get_stereo_separation(const kp_player* player)
{
    return player ? player->player.mix.stereoSeparation : 0;
}

int kp_set_interpolation(kp_player* player, int interpolation)
{
    // The array is indexed by the C constant, so its order must match KP_INTERPOLATION_NEAREST
    // through KP_INTERPOLATION_SINC, numbered from 0.
    static constexpr Interpolation kinds[] = {Interpolation::nearest, Interpolation::linear,
                                              Interpolation::cubic, Interpolation::sinc};
    if (!player || interpolation < KP_INTERPOLATION_NEAREST || interpolation > KP_INTERPOLATION_SINC)
        return KP_ERROR_ARGUMENT;
    player->player.mix.interpolation = kinds[interpolation];
    return KP_OK;
}

int kp_get_interpolation(const kp_player* player)
{
    if (!player)
        return 0;
    switch (player->player.mix.interpolation) {
    case Interpolation::nearest:
        return KP_INTERPOLATION_NEAREST;
    case Interpolation::cubic:
        return KP_INTERPOLATION_CUBIC;
    case Interpolation::sinc:
        return KP_INTERPOLATION_SINC;
    // Linear, and any value not listed, reads as KP_INTERPOLATION_LINEAR.
    default:
        return KP_INTERPOLATION_LINEAR;
    }
}

int kp_set_profile(kp_player* player, int profile)
{
    if (!player || (profile != KP_PROFILE_FT2 && profile != KP_PROFILE_SHOW))
        return KP_ERROR_ARGUMENT;
    // Choosing the current profile returns at once, with no replay.
    if (profile == player->profile)
        return KP_OK;
    const int oldProfile = player->profile;
    player->profile = profile;
    player->module->profile = profile == KP_PROFILE_SHOW ? showProfile : ft2Profile;
    // The song is replayed from its start under the new rules up to the current frame; if that
    // fails, both profile fields go back to the old one.
    if (replayAtRate(player, player->player.sampleRate) == KP_OK)
        return KP_OK;
    player->profile = oldProfile;
    player->module->profile = oldProfile == KP_PROFILE_SHOW ? showProfile : ft2Profile;
    return KP_ERROR_NO_MEMORY;
}

int kp_get_profile(const kp_player* player)
{
    // A null player reads as FT2.
    return player ? player->profile : KP_PROFILE_FT2;
}

} // extern "C"
