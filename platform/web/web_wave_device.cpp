// web_wave_device.cpp: the sound card row of the wave devices in a browser: Web Audio. The
// page makes the audio context on the click that starts the show (browsers allow sound only
// after one) and leaves it in Module.kelpAudio. A script processor copies from the looping
// buffer at the frame the audio clock will play it, and the play position is the audio
// clock too, less the output's latency: the picture follows what is heard. After each copy
// it pumps the player (kelpPumpAudio, web_entry.cpp), since the page has no audio thread.
#include "platform/wave_device_backend.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace {
const char* failure = "the page has no running audio context";

// clang-format off
EM_JS(int, openWebAudio, (int sampleRate), {
    const context = Module.kelpAudio;
    return context && context.state === 'running' && context.sampleRate === sampleRate ? 1 : 0;
});

EM_JS(void, startWebAudio, (const short* ring, int byteCount), {
    const context = Module.kelpAudio;
    const frames = byteCount >> 2;
    const first = ring >> 1; // the ring in HEAP16, read afresh each time: the heap may grow
    const start = context.currentTime;
    const node = context.createScriptProcessor(2048, 0, 2);
    node.onaudioprocess = function(event) {
        const left = event.outputBuffer.getChannelData(0);
        const right = event.outputBuffer.getChannelData(1);
        const at = Math.round((event.playbackTime - start) * context.sampleRate);
        for (let i = 0; i < left.length; ++i) {
            const frame = at + i;
            if (frame < 0) {
                left[i] = right[i] = 0;
                continue;
            }
            const sample = first + 2 * (frame % frames);
            left[i] = HEAP16[sample] / 32768;
            right[i] = HEAP16[sample + 1] / 32768;
        }
        Module._kelpPumpAudio();
    };
    node.connect(context.destination);
    Module.kelpAudioNode = node;
    Module.kelpAudioStart = start;
});

EM_JS(double, webAudioFramesPlayed, (), {
    const context = Module.kelpAudio;
    const latency = context.outputLatency || context.baseLatency || 0;
    return Math.max(0, Math.floor((context.currentTime - latency - Module.kelpAudioStart) * context.sampleRate));
});

EM_JS(void, stopWebAudio, (), {
    const node = Module.kelpAudioNode;
    if (node) {
        node.onaudioprocess = null;
        node.disconnect();
    }
    Module.kelpAudioNode = null;
});
// clang-format on

bool playing = false;

bool openSoundCard(int32_t sampleRate)
{
    return openWebAudio(sampleRate) != 0;
}

void playSoundCardLooping(const int16_t* ring, int32_t byteCount)
{
    stopWebAudio();
    startWebAudio(ring, byteCount);
    playing = true;
}

int64_t soundCardPosition()
{
    return playing ? static_cast<int64_t>(webAudioFramesPlayed()) * ringBytesPerFrame : 0;
}

void stopSoundCard()
{
    stopWebAudio();
    playing = false;
}

void closeSoundCard()
{}
} // namespace

const WaveDeviceDriver soundCardDevice = {"Web Audio",       openSoundCard, playSoundCardLooping,
                                          soundCardPosition, stopSoundCard, closeSoundCard};

const char* soundCardFailure()
{
    return failure;
}
