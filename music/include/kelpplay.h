/*
 * kelpplay.h: an XM module player as a C library.
 *
 * Open a module from memory or a file, set the output rate and whatever else you like, then
 * ask for interleaved stereo frames, as many at a time as you like:
 *
 *     int error;
 *     kp_player *player = kp_open_file("song.xm", &error);
 *     if (!player) { fprintf(stderr, "%s\n", kp_error_string(error)); return 1; }
 *     kp_set_rate(player, 48000);
 *     int16_t frames[2 * 1024];
 *     size_t got;
 *     while ((got = kp_render_s16(player, frames, 1024)) > 0)
 *         write_somewhere(frames, got);
 *     kp_close(player);
 *
 * Threads: a player is used by one thread at a time (any thread, not necessarily the same
 * one each time); different players share nothing and may run at once on different
 * threads. kp_error_string, kp_version and kp_version_string may be called from any thread.
 *
 * Errors: functions that can fail return an int error code (KP_OK, 0, on success) or NULL,
 * and leave the player as it was. kp_error_string turns a code into a sentence. Every
 * function given a NULL player does nothing and returns KP_ERROR_ARGUMENT, 0 or NULL.
 *
 * Frames: a frame is one left and one right sample. Frame counts are of the output rate.
 */
#ifndef KELPPLAY_H
#define KELPPLAY_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && defined(KELPPLAY_SHARED)
#if defined(KELPPLAY_BUILDING)
#define KP_API __declspec(dllexport)
#else
#define KP_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define KP_API __attribute__((visibility("default")))
#else
#define KP_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------------------------------
 * Versions
 * ------------------------------------------------------------------------------------- */
#define KP_VERSION_MAJOR 1
#define KP_VERSION_MINOR 0
#define KP_VERSION_PATCH 0
/* The version as one number, 0x010000 for 1.0.0, to compare with kp_version(). */
#define KP_VERSION ((KP_VERSION_MAJOR << 16) | (KP_VERSION_MINOR << 8) | KP_VERSION_PATCH)

/* The version of the library the program runs with, as KP_VERSION. */
KP_API unsigned kp_version(void);
/* The same as "MAJOR.MINOR.PATCH". */
KP_API const char* kp_version_string(void);

/* ---------------------------------------------------------------------------------------
 * Opening a module, and errors
 * ------------------------------------------------------------------------------------- */
typedef struct kp_player kp_player;

enum kp_error {
    KP_OK = 0,
    KP_ERROR_ARGUMENT = 1,             /* a NULL pointer or a value out of its range */
    KP_ERROR_OPEN = 2,                 /* the file cannot be opened or read */
    KP_ERROR_NOT_XM = 3,               /* no XM signature at the start */
    KP_ERROR_VERSION = 4,              /* an XM format older than 1.04 */
    KP_ERROR_ENDS_IN_HEADER = 5,       /* the file is cut short inside its header */
    KP_ERROR_ENDS_BEFORE_PATTERNS = 6, /* ... before its first pattern is complete */
    KP_ERROR_ENDS_BEFORE_SAMPLES = 7,  /* ... before any sample data */
    KP_ERROR_INVALID = 8,              /* counts beyond the format (over 32 channels, ...) */
    KP_ERROR_NO_MEMORY = 9
};

/* Loads a module from size bytes at data (copied: data may go once this returns). NULL on
 * failure, with the reason in *error when error is not NULL; *error is KP_OK on success. A
 * file cut short after its first pattern and its first sample data loads and plays what it
 * holds, and kp_warning says what is missing. Files up to 2 GiB. */
KP_API kp_player* kp_open_memory(const void* data, size_t size, int* error);
/* Reads the file at path and loads it as kp_open_memory does; KP_ERROR_OPEN when it cannot
 * be read. */
KP_API kp_player* kp_open_file(const char* path, int* error);
/* Releases the player and everything it holds; NULL is ignored. */
KP_API void kp_close(kp_player* player);

/* One sentence for each error code (for an unknown code, a sentence that says so); never
 * NULL, and valid for the life of the program. */
KP_API const char* kp_error_string(int error);
/* What a file cut short lacks, as a sentence, or NULL for a whole file. Valid as long as
 * the player is. */
KP_API const char* kp_warning(const kp_player* player);

/* ---------------------------------------------------------------------------------------
 * Rendering
 * ------------------------------------------------------------------------------------- */
/* The output rate, in frames per second: 8000 to 192000, 44100 until set. A new rate keeps
 * the position in the song (the song is played again to the same moment, so it stays exact
 * to the frame). KP_ERROR_ARGUMENT for a rate out of range, KP_ERROR_NO_MEMORY when the new
 * rate's buffers cannot be had (the old rate stays). */
KP_API int kp_set_rate(kp_player* player, int rate);
KP_API int kp_get_rate(const kp_player* player);

/* Renders up to frames frames, interleaved left and right, into out (2 x frames values).
 * Returns the frames written: fewer only where the song ends, and 0 after it. Any number of
 * frames per call gives the same sound. kp_render_s16 rounds to 16 bits and clips;
 * kp_render_f32 gives floats where 1.0 is full scale, unclipped. The two may be mixed. */
KP_API size_t kp_render_s16(kp_player* player, int16_t* out, size_t frames);
KP_API size_t kp_render_f32(kp_player* player, float* out, size_t frames);

/* Of what the render has handed out since the song's start (or the last seek or setting
 * that played the song again): the samples that 16 bits could not hold (each side counts),
 * and the largest magnitude, where 1.0 is 16-bit full scale. */
KP_API uint64_t kp_clipped_samples(const kp_player* player);
KP_API double kp_peak(const kp_player* player);

/* ---------------------------------------------------------------------------------------
 * The end, loops and the song's length
 * ------------------------------------------------------------------------------------- */
/* A pass of the song ends where it first comes back to a row it has played in the same
 * state (its jumps and loops considered), or after 20 minutes of a song that never does.
 * loops 0 (the default) stops there; n > 0 plays on for n more passes; -1 plays for ever.
 * Takes effect at the next end of a pass. KP_ERROR_ARGUMENT below -1. */
KP_API int kp_set_loops(kp_player* player, int loops);
KP_API int kp_get_loops(const kp_player* player);

/* One pass of the song at the current rate: frames and seconds. Found by playing the song's
 * course alone, without mixing (fast); the render does not move. */
KP_API int64_t kp_duration_frames(kp_player* player);
KP_API double kp_duration_seconds(kp_player* player);

/* ---------------------------------------------------------------------------------------
 * Seeking: to where a render from the start would be, exact to the frame. The player plays
 * the song there (without mixing what it skips from its current place forward, from the
 * start when the target lies behind), so it costs about what rendering that part costs.
 * ------------------------------------------------------------------------------------- */
/* To frame (from the song's start, loops counted); past the end, to the end. */
KP_API int kp_seek_frame(kp_player* player, int64_t frame);
/* To seconds from the start, rounded to the nearest frame. KP_ERROR_ARGUMENT below 0. */
KP_API int kp_seek_seconds(kp_player* player, double seconds);
/* To the first frame of a row, the first time the song plays it. KP_ERROR_ARGUMENT when the
 * song's first pass never plays that order and row. */
KP_API int kp_seek_order(kp_player* player, int order, int row);

/* ---------------------------------------------------------------------------------------
 * Where the song is
 * ------------------------------------------------------------------------------------- */
typedef struct kp_position {
    int order;      /* position in the order list, from 0 */
    int pattern;    /* the pattern that order plays */
    int row;        /* from 0 */
    int tick;       /* within the row, from 0 */
    int pass;       /* passes completed (see kp_set_loops) */
    int64_t frame;  /* the next frame to be rendered, from the song's start */
    double seconds; /* the same in seconds */
} kp_position;

/* The tick that the next frame rendered plays in, and that frame. Inside a tick callback,
 * the tick that has just been computed. */
KP_API int kp_get_position(const kp_player* player, kp_position* position);

typedef struct kp_channel_state {
    int active;       /* 1 when the channel's voice plays (a voice at volume 0 included) */
    int note;         /* the last note, 0 = C-0 .. 95 = B-7, as the pattern gives it; -1 none */
    int instrument;   /* 1-based, as in the file; 0 none */
    int sample;       /* 1-based within the instrument; 0 when the voice plays no sample of it */
    double volume;    /* 0..64: note volume with tremolo and tremor, envelope, fade-out and
                         global volume, before panning */
    int pan;          /* 0 (left) .. 255 (right), with the envelope, before the pan law */
    double frequency; /* the rate the sample plays at, Hz (C-4 = 8363 in the linear table) */
    int32_t position; /* the voice's place in its sample, in sample frames */
} kp_channel_state;

/* The channel's state (0 .. channels - 1) after the latest tick the player has computed.
 * The player computes ahead of what it has handed out by up to one block of 20 ms; inside a
 * tick callback it is the tick just computed. KP_ERROR_ARGUMENT for a channel out of range. */
KP_API int kp_get_channel(const kp_player* player, int channel, kp_channel_state* state);

/* Called after every tick the player computes (seeks included), before its frames are
 * mixed, on the thread that renders; kp_get_position and kp_get_channel then describe that
 * tick. It may read the player but not render, seek or change settings. NULL removes it. */
typedef void (*kp_tick_callback)(const kp_player* player, void* user);
KP_API int kp_set_tick_callback(kp_player* player, kp_tick_callback callback, void* user);

/* ---------------------------------------------------------------------------------------
 * Settings. Those of the mix take effect from the player's next block: what it has mixed
 * already (at most 20 ms) plays as it was. The gain and the stereo separation take effect
 * from the next frame.
 * ------------------------------------------------------------------------------------- */
/* Silences channel (0 .. channels - 1) or brings it back; the song's course is the same. */
KP_API int kp_set_mute(kp_player* player, int channel, int muted);
KP_API int kp_get_mute(const kp_player* player, int channel);

/* Master gain, a factor on every sample: 0 to 16, 1 until set. */
KP_API int kp_set_gain(kp_player* player, double gain);
KP_API double kp_get_gain(const kp_player* player);

/* Stereo separation in percent: 100 (as the song pans, the default) down to 0 (mono). */
KP_API int kp_set_stereo_separation(kp_player* player, int percent);
KP_API int kp_get_stereo_separation(const kp_player* player);

enum kp_interpolation {
    KP_INTERPOLATION_NEAREST = 0, /* the nearest sample point: the rawest, and the cheapest */
    KP_INTERPOLATION_LINEAR = 1,  /* a straight line between two points (the default) */
    KP_INTERPOLATION_CUBIC = 2,   /* a cubic spline through four points */
    KP_INTERPOLATION_SINC = 3     /* an 8-tap windowed sinc: the cleanest */
};
KP_API int kp_set_interpolation(kp_player* player, int interpolation);
KP_API int kp_get_interpolation(const kp_player* player);

enum kp_profile {
    KP_PROFILE_FT2 = 0, /* as FastTracker 2 plays the song (the default) */
    KP_PROFILE_SHOW = 1 /* as the Kelpfinder show plays its own song */
};
/* The rules the song plays by. A new profile keeps the position, as a new rate does. */
KP_API int kp_set_profile(kp_player* player, int profile);
KP_API int kp_get_profile(const kp_player* player);

/* ---------------------------------------------------------------------------------------
 * The module
 * ------------------------------------------------------------------------------------- */
typedef struct kp_module_info {
    const char* title;   /* as the file gives them, without trailing spaces; valid as */
    const char* tracker; /* long as the player is */
    int version;         /* the format's version: 0x0104 for 1.04 */
    int channels;        /* 1..32 */
    int orders;          /* entries of the order list in use */
    int restart;         /* the order a song that runs off its end goes on from */
    int patterns;
    int instruments;
    int samples;            /* all instruments' together */
    int speed;              /* ticks per row at the start */
    int bpm;                /* beats per minute at the start */
    int linear_frequencies; /* 1 for the linear frequency table, 0 for the Amiga one */
} kp_module_info;

KP_API int kp_get_module_info(const kp_player* player, kp_module_info* info);
/* An instrument's name (1 .. instruments), its number of samples, and a sample's name
 * (1 .. that number); NULL or -1 out of range. The names are valid as long as the player. */
KP_API const char* kp_instrument_name(const kp_player* player, int instrument);
KP_API int kp_instrument_samples(const kp_player* player, int instrument);
KP_API const char* kp_sample_name(const kp_player* player, int instrument, int sample);

#ifdef __cplusplus
}
#endif

#endif /* KELPPLAY_H */
