/*
 * play_sdl: plays an XM module through SDL2's audio callback with libkelpplay, until the song
 * ends or Ctrl+C, showing where it is.
 *
 *     play_sdl SONG.xm
 *
 * SDL calls the callback on its audio thread; the main thread asks for the position in
 * between. A player serves one thread at a time, so the main thread locks the audio device
 * (which holds the callback off) around every call it makes once the sound runs.
 *
 * Build against the installed library:
 *     cc -std=c99 play_sdl.c $(pkg-config --cflags --libs kelpplay sdl2) -o play_sdl
 * or with CMake (find_package(kelpplay CONFIG) and SDL2), as CMakeLists.txt beside this file does.
 */
#include <SDL.h>
#include <kelpplay.h>

#include <signal.h>
#include <stdio.h>
#include <string.h>

typedef struct playback {
    kp_player* player;
    SDL_atomic_t callbacks_after_end; /* callbacks since the song's last frame was handed over */
} playback;

static volatile sig_atomic_t interrupted;

static void on_interrupt(int signal_number)
{
    (void)signal_number;
    interrupted = 1;
}

static void SDLCALL fill_audio(void* user, Uint8* stream, int bytes)
{
    playback* playing = user;
    size_t frames = (size_t)bytes / (2 * sizeof(int16_t));
    size_t got = kp_render_s16(playing->player, (int16_t*)stream, frames);
    if (got < frames) {
        memset(stream + got * 2 * sizeof(int16_t), 0, (frames - got) * 2 * sizeof(int16_t));
        SDL_AtomicAdd(&playing->callbacks_after_end, 1);
    }
}

static void print_time(double seconds)
{
    int minutes = (int)(seconds / 60);
    printf("%d:%04.1f", minutes, seconds - 60 * minutes);
}

static void show_position(SDL_AudioDeviceID device, kp_player* player, double duration)
{
    kp_position at;
    SDL_LockAudioDevice(device);
    kp_get_position(player, &at);
    SDL_UnlockAudioDevice(device);
    printf("\rorder %3d  row %2d  ", at.order, at.row);
    print_time(at.seconds);
    printf(" / ");
    print_time(duration);
    fflush(stdout);
}

int main(int argc, char* argv[])
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s SONG.xm\n", argv[0]);
        return 2;
    }
    int error;
    playback playing = {kp_open_file(argv[1], &error), {0}};
    if (!playing.player) {
        fprintf(stderr, "%s: %s\n", argv[1], kp_error_string(error));
        return 1;
    }
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        fprintf(stderr, "SDL: %s\n", SDL_GetError());
        kp_close(playing.player);
        return 1;
    }

    SDL_AudioSpec wanted, got;
    SDL_zero(wanted);
    wanted.freq = 48000;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = fill_audio;
    wanted.userdata = &playing;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(NULL, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        fprintf(stderr, "SDL: %s\n", SDL_GetError());
        kp_close(playing.player);
        SDL_Quit();
        return 1;
    }
    kp_set_rate(playing.player, got.freq); /* the device's rate, whatever it gave */

    kp_module_info info;
    kp_get_module_info(playing.player, &info);
    double duration = kp_duration_seconds(playing.player);
    printf("%s: \"%s\", %d channels, at %d Hz\n", argv[1], info.title, info.channels, got.freq);

    /* SDL has its own handler for Ctrl+C by now; this one replaces it. */
    signal(SIGINT, on_interrupt);
    SDL_PauseAudioDevice(device, 0);
    /* The device has taken the song's last frames once it asks for more after them. */
    while (!interrupted && SDL_AtomicGet(&playing.callbacks_after_end) < 2) {
        show_position(device, playing.player, duration);
        SDL_Delay(100);
    }
    printf("\n");

    SDL_CloseAudioDevice(device);
    kp_close(playing.player);
    SDL_Quit();
    return 0;
}
