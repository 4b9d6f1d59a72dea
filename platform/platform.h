// platform.h: everything the show and the player need from the operating system.
// app/, music/ and show/ include only this; each backend (platform/sdl/, platform/win32/)
// implements it. Plain records and free functions, failures as false/null/codes.
#pragma once
#include <cstdint>

// ---------------------------------------------------------------------------------------
// Embedded resources (by numeric id, as the Windows resource script numbers them)
// ---------------------------------------------------------------------------------------
struct EmbeddedResource {
    int id;                     // resource id (305 song, 259 atlas, 307 glow sheet, 220 icon)
    const unsigned char* bytes; // the data, never copied or freed
    int32_t size;               // length in bytes
};

// The raw bytes of resource id; false (and null/0) when there is none.
bool platformFindResource(int id, const unsigned char** bytes, int32_t* size);

// Makes an extra resource findable by id (tests and tools); replaces one of the same id.
void platformRegisterResource(int id, const unsigned char* bytes, int32_t size);

// A 24-bit bitmap as width, height and blue-green-red rows, bottom row first,
// each row padded to a multiple of 4 bytes as in the file.
struct BitmapImage {
    int32_t width;
    int32_t height;
    int32_t rowBytes;
    unsigned char* pixels; // owned; release with platformFreeBitmap
};

// Loads bitmap resource id; false when it is missing or not an uncompressed 24-bit bitmap.
bool platformLoadBitmap(int id, BitmapImage* image);
void platformFreeBitmap(BitmapImage* image);

// ---------------------------------------------------------------------------------------
// Time
// ---------------------------------------------------------------------------------------
int64_t platformCounter();          // high-resolution counter
int64_t platformCounterFrequency(); // counts per second
void platformSleep(int milliseconds);

// The virtual clock: while enabled, platformCounter() returns the time set here and the
// wave device's play cursor follows it, so a frame can be drawn at an exact moment.
void platformUseVirtualClock(bool enabled);
void platformSetVirtualTime(double seconds);
bool platformVirtualClockEnabled();
double platformVirtualTime(); // the time set last, in seconds

// ---------------------------------------------------------------------------------------
// Threads
// ---------------------------------------------------------------------------------------
struct PlatformThread;
// Starts fn on a new thread at the highest priority the system grants; null on failure.
PlatformThread* platformStartThread(void (*fn)());
// Waits for the thread to return and releases it (null is ignored).
void platformJoinThread(PlatformThread* thread);

// ---------------------------------------------------------------------------------------
// Wave-out device: 16-bit stereo PCM, one buffer played in an endless loop
// ---------------------------------------------------------------------------------------
// Opens the device at sampleRate (16-bit stereo); false when it cannot be opened (already
// open, or a bad rate). Without a sound card it opens a null device whose cursor follows
// the counter clock (said once on stderr); under the virtual clock no audio is opened and
// the cursor is the whole frames of virtual time since waveDevicePlayLooping, x 4 bytes.
bool waveDeviceOpen(int32_t sampleRate);
// Plays ring (byteCount bytes) from its start, looping forever; the device reads the
// buffer while it plays, so later writes into played parts are heard on the next lap.
void waveDevicePlayLooping(const int16_t* ring, int32_t byteCount);
// Bytes played since playback started (0 when not playing); grows without bound.
int64_t waveDevicePosition();
// Stops playing and releases the buffer.
void waveDeviceReset();
void waveDeviceClose();
