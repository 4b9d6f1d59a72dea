/*
 * render_wav: renders an XM module into a 16-bit stereo WAV file with libkelpplay.
 *
 *     render_wav [--rate HZ] SONG.xm OUT.wav
 *
 * The song plays once, to where it first comes back to a row it has played (kp_set_loops
 * could play it more often), at 44100 frames per second unless --rate says otherwise
 * (8000 to 192000).
 *
 * Build against the installed library:
 *     cc -std=c99 render_wav.c $(pkg-config --cflags --libs kelpplay) -o render_wav
 * or with CMake (find_package(kelpplay CONFIG)), as CMakeLists.txt beside this file does.
 */
#include <kelpplay.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { CHUNK_FRAMES = 4096, WAV_HEADER_BYTES = 44 };

static void put16(unsigned char* at, unsigned value)
{
    at[0] = (unsigned char)(value & 0xFF);
    at[1] = (unsigned char)(value >> 8 & 0xFF);
}

static void put32(unsigned char* at, unsigned long value)
{
    put16(at, (unsigned)(value & 0xFFFF));
    put16(at + 2, (unsigned)(value >> 16 & 0xFFFF));
}

/* The canonical 44-byte header of 16-bit stereo PCM holding frames frames. */
static void wav_header(unsigned char* header, unsigned long rate, unsigned long frames)
{
    unsigned long data_bytes = frames * 4;
    memcpy(header, "RIFF", 4);
    put32(header + 4, 36 + data_bytes);
    memcpy(header + 8, "WAVEfmt ", 8);
    put32(header + 16, 16);       /* the format chunk's size */
    put16(header + 20, 1);        /* PCM */
    put16(header + 22, 2);        /* channels */
    put32(header + 24, rate);     /* frames per second */
    put32(header + 28, rate * 4); /* bytes per second */
    put16(header + 32, 4);        /* bytes per frame */
    put16(header + 34, 16);       /* bits per sample */
    memcpy(header + 36, "data", 4);
    put32(header + 40, data_bytes);
}

/* Renders the whole song into out, after room for the header; returns the frames written,
 * or -1 when the file cannot be written. */
static long render_song(kp_player* player, FILE* out)
{
    static int16_t frames[2 * CHUNK_FRAMES];
    static unsigned char bytes[4 * CHUNK_FRAMES];
    unsigned char header[WAV_HEADER_BYTES] = {0};
    long written = 0;
    size_t got;
    if (fwrite(header, 1, sizeof header, out) != sizeof header)
        return -1;
    while ((got = kp_render_s16(player, frames, CHUNK_FRAMES)) > 0) {
        /* WAV samples are little-endian whatever the machine is. */
        for (size_t i = 0; i < 2 * got; i++)
            put16(bytes + 2 * i, (unsigned)(uint16_t)frames[i]);
        if (fwrite(bytes, 4, got, out) != got)
            return -1;
        written += (long)got;
    }
    return written;
}

static int usage(const char* program)
{
    fprintf(stderr, "usage: %s [--rate HZ] SONG.xm OUT.wav\n", program);
    return 2;
}

int main(int argc, char** argv)
{
    long rate = 44100;
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "--rate") == 0) {
        char* end;
        rate = strtol(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0')
            return usage(argv[0]);
        first = 3;
    }
    if (argc - first != 2)
        return usage(argv[0]);
    const char* song = argv[first];
    const char* path = argv[first + 1];

    int error;
    kp_player* player = kp_open_file(song, &error);
    if (!player) {
        fprintf(stderr, "%s: %s\n", song, kp_error_string(error));
        return 1;
    }
    if (kp_warning(player))
        fprintf(stderr, "%s: %s\n", song, kp_warning(player));
    error = rate > 0 && rate <= 192000 ? kp_set_rate(player, (int)rate) : KP_ERROR_ARGUMENT;
    if (error != KP_OK) {
        fprintf(stderr, "--rate %ld: %s\n", rate, kp_error_string(error));
        kp_close(player);
        return 2;
    }

    FILE* out = fopen(path, "wb");
    long frames = out ? render_song(player, out) : -1;
    unsigned char header[WAV_HEADER_BYTES];
    int failed = frames < 0;
    if (!failed) {
        wav_header(header, (unsigned long)rate, (unsigned long)frames);
        failed = fseek(out, 0, SEEK_SET) != 0 || fwrite(header, 1, sizeof header, out) != sizeof header;
    }
    if (out && fclose(out) != 0)
        failed = 1;
    kp_close(player);
    if (failed) {
        perror(path);
        return 1;
    }
    printf("%s: %ld frames, %.3f s at %ld Hz\n", path, frames, (double)frames / (double)rate, rate);
    return 0;
}
