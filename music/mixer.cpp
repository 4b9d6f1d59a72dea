// mixer.cpp: the block fill (ticks on frame boundaries, the song clock, the position
// records) and the voice mixer: 32.32 fixed-point resampling with linear interpolation (the
// others in interpolation.cpp), forward and ping-pong loops, and click-free volume ramps, in
// runs that end exactly at the next loop boundary or ramp end.
#include "music/mixer.h"

#include "music/interpolation.h"
#include "music/pcm.h"
#include "music/ping_pong.h"
#include "music/relaxed_atomic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelpplay {

namespace {

constexpr int64_t one = int64_t{1} << 32;           // 1.0 in 32.32
constexpr uint64_t zeroStepSubstitute = 0x17C6F8C;  // 256/44100 in 2^-32, for a still voice
constexpr uint64_t farDistance = uint64_t{1} << 24; // samples; no boundary that far counts
constexpr float weightScale = 1.0f / 2147483648.0f;

int64_t fixedPosition(const MixChannel* voice)
{
    return int64_t{voice->position} * one + voice->positionFraction;
}

void storePosition(MixChannel* voice, int64_t position)
{
    voice->position = static_cast<int32_t>(position >> 32);
    voice->positionFraction = static_cast<uint32_t>(position);
}

uint64_t fixedStep(const MixChannel* voice)
{
    return uint64_t{static_cast<uint32_t>(voice->step)} << 32 | voice->stepFraction;
}

// The end a voice heads for going forward: its loop's end, or the sample's end for a voice
// started past its loop end.
int64_t forwardEnd(const MixChannel* voice)
{
    const Sample* sample = voice->sample;
    const int64_t end = int64_t{sample->loopStart} + sample->loopLength;
    return voice->position > end ? int64_t{sample->length} : end;
}

int64_t distanceToBoundary(const MixChannel* voice, int64_t position)
{
    if (voice->direction != 1)
        return position - int64_t{voice->sample->loopStart} * one;
    return forwardEnd(voice) * one - position;
}

// Frames until the boundary, from a division with 24 fractional bits, rounded up; -1 when
// the boundary is too far to matter. A distance that rounds to no frames still takes one,
// so that a run always makes progress.
int64_t framesToBoundary(const MixChannel* voice, int64_t distance)
{
    if (distance <= 0)
        return 0;
    if ((static_cast<uint64_t>(distance) >> 32) >= farDistance)
        return -1;
    const uint64_t distance24 = static_cast<uint64_t>(distance) >> 8;
    uint64_t step24 = (uint64_t{static_cast<uint32_t>(voice->step) & 255} << 24) + (voice->stepFraction >> 8);
    if (step24 == 0)
        step24 = zeroStepSubstitute >> 8;
    return std::max<int64_t>(1, static_cast<int64_t>((distance24 + step24 - 1) / step24));
}

// One interpolated sample. Only a backward run can end a hair before a loop that starts
// at 0; there the sample at 0 stands in for the one before it.
template <bool backward> inline float interpolate(const int16_t* data, int64_t position)
{
    const int64_t index = position >> 32;
    if (backward && index < 0)
        return data[0];
    const float s0 = data[index];
    const float s1 = data[index + 1];
    const float t = static_cast<float>(static_cast<uint32_t>(position) >> 1) * weightScale;
    return s0 + t * (s1 - s0);
}

template <bool backward>
int64_t mixFlat(const int16_t* data, int64_t position, int64_t step, float* out, int32_t frames, float left,
                float right)
{
    for (int32_t i = 0; i < frames; ++i) {
        const float value = interpolate<backward>(data, position);
        out[2 * i] += value * left;
        out[2 * i + 1] += value * right;
        position += step;
    }
    return position;
}

// Frame by frame, the gains moving by their steps after each frame.
template <bool backward>
int64_t mixRampedFrames(const int16_t* data, int64_t position, int64_t step, float* out, int32_t frames,
                        float* left, float* right, float leftStep, float rightStep)
{
    float gainLeft = *left;
    float gainRight = *right;
    for (int32_t i = 0; i < frames; ++i) {
        const float value = interpolate<backward>(data, position);
        out[2 * i] += value * gainLeft;
        out[2 * i + 1] += value * gainRight;
        gainLeft += leftStep;
        gainRight += rightStep;
        position += step;
    }
    *left = gainLeft;
    *right = gainRight;
    return position;
}

template <bool backward>
int64_t mixRamped(const int16_t* data, int64_t position, int64_t step, float* out, int32_t frames,
                  float* left, float* right, float leftStep, float rightStep)
{
    return mixRampedFrames<backward>(data, position, step, out, frames, left, right, leftStep, rightStep);
}

#if defined(__SSE2__)
// Forward runs, the common case, four frames at a time, with the same float operations
// per frame as interpolate(), so the sound is the same as frame by frame.
inline __m128 interpolateFour(const int16_t* data, int64_t* position, int64_t step)
{
    const int64_t p[4] = {*position, *position + step, *position + 2 * step, *position + 3 * step};
    *position += 4 * step;
    const int16_t* at[4] = {data + (p[0] >> 32), data + (p[1] >> 32), data + (p[2] >> 32),
                            data + (p[3] >> 32)};
    const __m128 s0 = _mm_cvtepi32_ps(_mm_setr_epi32(at[0][0], at[1][0], at[2][0], at[3][0]));
    const __m128 s1 = _mm_cvtepi32_ps(_mm_setr_epi32(at[0][1], at[1][1], at[2][1], at[3][1]));
    const __m128i fractions = _mm_setr_epi32(static_cast<int32_t>(static_cast<uint32_t>(p[0]) >> 1),
                                             static_cast<int32_t>(static_cast<uint32_t>(p[1]) >> 1),
                                             static_cast<int32_t>(static_cast<uint32_t>(p[2]) >> 1),
                                             static_cast<int32_t>(static_cast<uint32_t>(p[3]) >> 1));
    const __m128 t = _mm_mul_ps(_mm_cvtepi32_ps(fractions), _mm_set1_ps(weightScale));
    return _mm_add_ps(s0, _mm_mul_ps(t, _mm_sub_ps(s1, s0)));
}

// Adds four frames of value times the (left, right) gains of the first two frames and of
// the last two.
inline void addFour(float* frame, __m128 value, __m128 firstGains, __m128 lastGains)
{
    _mm_storeu_ps(frame,
                  _mm_add_ps(_mm_loadu_ps(frame), _mm_mul_ps(_mm_unpacklo_ps(value, value), firstGains)));
    _mm_storeu_ps(frame + 4,
                  _mm_add_ps(_mm_loadu_ps(frame + 4), _mm_mul_ps(_mm_unpackhi_ps(value, value), lastGains)));
}

template <>
int64_t mixFlat<false>(const int16_t* data, int64_t position, int64_t step, float* out, int32_t frames,
                       float left, float right)
{
    const __m128 gains = _mm_setr_ps(left, right, left, right);
    int32_t i = 0;
    for (; i + 4 <= frames; i += 4)
        addFour(out + 2 * i, interpolateFour(data, &position, step), gains, gains);
    for (; i < frames; ++i) {
        const float value = interpolate<false>(data, position);
        out[2 * i] += value * left;
        out[2 * i + 1] += value * right;
        position += step;
    }
    return position;
}

template <>
int64_t mixRamped<false>(const int16_t* data, int64_t position, int64_t step, float* out, int32_t frames,
                         float* left, float* right, float leftStep, float rightStep)
{
    float gainLeft = *left;
    float gainRight = *right;
    int32_t i = 0;
    for (; i + 4 <= frames; i += 4) {
        // The gains advance frame by frame, as in the single-frame loop.
        float gains[8];
        for (int f = 0; f < 4; ++f) {
            gains[2 * f] = gainLeft;
            gains[2 * f + 1] = gainRight;
            gainLeft += leftStep;
            gainRight += rightStep;
        }
        addFour(out + 2 * i, interpolateFour(data, &position, step), _mm_loadu_ps(gains),
                _mm_loadu_ps(gains + 4));
    }
    *left = gainLeft;
    *right = gainRight;
    return mixRampedFrames<false>(data, position, step, out + 2 * i, frames - i, left, right, leftStep,
                                  rightStep);
}
#endif

// Mixes one run at constant gains; a voice at zero gain, or unheard (no out), only moves on.
int64_t mixRun(const Player& player, const MixChannel* voice, int64_t position, int64_t step, float* out,
               int32_t frames)
{
    if (!out || (voice->leftVolume == 0 && voice->rightVolume == 0))
        return position + step * frames;
    float left = static_cast<float>(voice->leftVolume) / player.voiceGainUnits;
    float right = static_cast<float>(voice->rightVolume) / player.voiceGainUnits;
    const bool backward = voice->direction != 1;
    if (player.mix.interpolation != Interpolation::linear)
        return mixInterpolatedRun(player.mix.interpolation, *voice->sample, backward, forwardEnd(voice),
                                  position, step, out, frames, &left, &right, 0, 0);
    const int16_t* data = voice->sample->data;
    return backward ? mixFlat<true>(data, position, step, out, frames, left, right)
                    : mixFlat<false>(data, position, step, out, frames, left, right);
}

// An unheard voice's ramp runs its course all the same, so that it is where it would be
// when it is heard again.
int64_t moveThroughRamp(int64_t position, int64_t step, int32_t frames, float* left, float* right,
                        float leftStep, float rightStep)
{
    for (int32_t i = 0; i < frames; ++i) {
        *left += leftStep;
        *right += rightStep;
    }
    return position + step * frames;
}

int64_t mixRampedRun(const Player& player, const MixChannel* voice, int64_t position, int64_t step,
                     float* out, int32_t frames, float* left, float* right)
{
    const float leftStep = voice->leftRampStep;
    const float rightStep = voice->rightRampStep;
    if (!out)
        return moveThroughRamp(position, step, frames, left, right, leftStep, rightStep);
    const bool backward = voice->direction != 1;
    if (player.mix.interpolation != Interpolation::linear)
        return mixInterpolatedRun(player.mix.interpolation, *voice->sample, backward, forwardEnd(voice),
                                  position, step, out, frames, left, right, leftStep, rightStep);
    const int16_t* data = voice->sample->data;
    return backward ? mixRamped<true>(data, position, step, out, frames, left, right, leftStep, rightStep)
                    : mixRamped<false>(data, position, step, out, frames, left, right, leftStep, rightStep);
}

// Starts a new ramp toward the current targets unless the running one still fits them;
// returns the frames the ramp has left (0: no ramp).
int32_t setUpRamp(const Player& player, MixChannel* voice)
{
    if (voice->rampSamplesLeft != 0 && voice->leftVolume == voice->rampLeftTarget &&
        voice->rightVolume == voice->rampRightTarget)
        return voice->rampSamplesLeft;
    int32_t frames = 0;
    voice->leftRampStep = 0;
    voice->rightRampStep = 0;
    voice->rampSamplesLeft = 0;
    voice->rampLeftTarget = voice->leftVolume;
    if (voice->leftVolume != voice->currentLeft >> 8) {
        voice->leftRampStep = static_cast<float>(voice->leftVolume - (voice->currentLeft >> 8)) *
                              player.voiceGainUnit * player.rampReciprocal;
        frames = player.rampLength;
    }
    voice->rampRightTarget = voice->rightVolume;
    if (voice->rightVolume != voice->currentRight >> 8) {
        voice->rightRampStep = static_cast<float>(voice->rightVolume - (voice->currentRight >> 8)) *
                               player.voiceGainUnit * player.rampReciprocal;
        frames = player.rampLength;
    }
    if (frames > 0)
        voice->rampSamplesLeft = frames;
    return frames;
}

void stopVoice(MixChannel* voice)
{
    voice->sample = nullptr;
    voice->position = 0;
    voice->positionFraction = 0;
}

// What happens when a run ends at a boundary; false when the voice stopped.
bool crossBoundary(MixChannel* voice)
{
    const Sample* sample = voice->sample;
    const int64_t loopStart = sample->loopStart;
    const int64_t loopEnd = loopStart + sample->loopLength;
    if (sample->loopLength <= 0 || (sample->loopMode != LoopForward && sample->loopMode != LoopPingPong)) {
        stopVoice(voice);
        return false;
    }
    if (sample->loopMode == LoopForward) {
        const int64_t position = static_cast<uint32_t>(voice->position);
        if (position >= loopEnd)
            voice->position = static_cast<int32_t>(loopStart + (position - loopStart) % sample->loopLength);
        return true;
    }
    storePosition(voice,
                  reflectIntoLoop(fixedPosition(voice), loopStart * one, loopEnd * one, &voice->direction));
    return true;
}

// Mixes the voice into output; a voice of a muted track (no output) moves on unheard.
void mixVoice(const Player& player, MixChannel* voice, float* output, int32_t frameCount)
{
    const float voiceGainUnits = player.voiceGainUnits;
    int32_t done = 0;
    while (done < frameCount) {
        const int32_t framesLeft = frameCount - done;
        int64_t position = fixedPosition(voice);
        const int64_t toBoundary = framesToBoundary(voice, distanceToBoundary(voice, position));
        const bool endsAtBoundary = toBoundary >= 0 && toBoundary <= framesLeft;
        const int32_t unrampedRun = endsAtBoundary ? static_cast<int32_t>(toBoundary) : framesLeft;
        const int32_t rampFrames = setUpRamp(player, voice);
        const int32_t run = rampFrames > 0 ? std::min(unrampedRun, rampFrames) : unrampedRun;

        const int64_t step = static_cast<int64_t>(fixedStep(voice)) * (voice->direction == 1 ? 1 : -1);
        float* out = output ? output + 2 * static_cast<ptrdiff_t>(done) : nullptr;
        if (rampFrames > 0) {
            float left = static_cast<float>(voice->currentLeft) / (256 * voiceGainUnits);
            float right = static_cast<float>(voice->currentRight) / (256 * voiceGainUnits);
            if (run > 0)
                position = mixRampedRun(player, voice, position, step, out, run, &left, &right);
            voice->currentLeft = static_cast<int32_t>(std::lround(left * voiceGainUnits * 256));
            voice->currentRight = static_cast<int32_t>(std::lround(right * voiceGainUnits * 256));
            voice->rampSamplesLeft -= run;
            if (voice->rampSamplesLeft == 0) {
                voice->leftRampStep = 0;
                voice->rightRampStep = 0;
                voice->currentLeft = voice->leftVolume * 256;
                voice->currentRight = voice->rightVolume * 256;
                if (run < unrampedRun) {
                    storePosition(voice, position);
                    done += run;
                    continue;
                }
            }
        } else if (run > 0) {
            position = mixRun(player, voice, position, step, out, run);
        }
        storePosition(voice, position);
        done += run;
        if (!endsAtBoundary || !crossBoundary(voice))
            return;
    }
}

} // namespace

void setVoiceGainUnits(Player& player, const PlaybackProfile& profile)
{
    player.voiceGainUnits = profile.fineVoiceVolume ? 255.0f * fineVolumeSteps : 255.0f;
    player.voiceGainUnit = 1.0f / player.voiceGainUnits;
}

void mixVoices(Player& player, float* output, int32_t frameCount)
{
    if (!output || frameCount <= 0)
        return;
    const uint32_t muted = player.unheard ? ~uint32_t{0} : player.mix.mutedTracks;
    for (MixChannel& voice : player.mixChannels)
        if (voice.sample)
            mixVoice(player, &voice, (muted >> (voice.index % musicChannelCount) & 1) ? nullptr : output,
                     frameCount);
}

void fillBlock(Player& player)
{
    Module* module = player.playingModule;
    const int32_t blockFrames = player.blockFrames;
    const int32_t block = player.writeBlock.load(std::memory_order_relaxed);
    float* frames = player.mixBuffer + 2 * static_cast<ptrdiff_t>(block) * blockFrames;
    std::memset(frames, 0, sizeof(float) * 2 * static_cast<size_t>(blockFrames));

    const TickHooks& hooks = player.tickHooks;
    int32_t done = 0;
    int32_t ticksLeft = module->tickSamplesLeft;
    while (done < blockFrames) {
        if (ticksLeft <= 0) {
            if (hooks.beforeTick && !hooks.beforeTick(player, done, hooks.context)) {
                player.songEndFrame = done;
                break;
            }
            const int32_t tick = module->tick;
            module->tickHandler(player);
            if (hooks.afterTick)
                hooks.afterTick(player, tick, done, hooks.context);
            ticksLeft = std::max(1, module->samplesPerTick);
        }
        const int32_t piece = std::min(ticksLeft, blockFrames - done);
        mixVoices(player, frames + 2 * static_cast<ptrdiff_t>(done), piece);
        done += piece;
        ticksLeft -= piece;
        // Truncated per piece with a float frame duration just below 1/44100: a 20-ms
        // piece adds 19 ms, and the clock the show displays runs that little slow.
        const int32_t ms = static_cast<int32_t>(piece * static_cast<double>(player.secondsPerFrame) * 1000);
        module->elapsedMs =
            static_cast<int32_t>(static_cast<uint32_t>(module->elapsedMs) + static_cast<uint32_t>(ms));
    }

    PositionRecord& record = player.positionRecords[block];
    relaxedStore(record.order, static_cast<uint8_t>(module->order));
    relaxedStore(record.row, static_cast<uint8_t>(module->row));
    relaxedStore(record.timeMs, module->elapsedMs);
    module->tickSamplesLeft = ticksLeft;

    convertToPcm16(player.pcmBuffer + 2 * static_cast<ptrdiff_t>(block) * blockFrames, frames, blockFrames);
    player.writeBlock.store(block + 1 >= player.blockCount ? 0 : block + 1, std::memory_order_release);
}

} // namespace kelpplay
