// platform.h: everything the show and the player need from the operating system.
// app/, music/ and show/ include only this. The common parts live in platform/, over hooks
// (*_backend.h) that each backend fills: platform/sdl/ with platform/posix/ on Linux,
// platform/win32/ on Windows. Plain records and free functions, failures as false/null/codes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
// Memory: zero-filled blocks from the system's heap
// ---------------------------------------------------------------------------------------
// A zero-filled block of size bytes (1 byte when size is 0), or null.
void* platformAllocZeroed(size_t size);
// Releases a block from platformAllocZeroed; null is ignored.
void platformFree(void* block);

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
// open, or a bad rate). The devices are the rows of one table (wave_device_backend.h):
// under the virtual clock the capture device, whose cursor is the whole frames of virtual
// time since waveDevicePlayLooping, x 4 bytes, and which plays nothing aloud; else the
// sound card; without one a null device whose cursor follows the counter clock (said once
// on stderr).
bool waveDeviceOpen(int32_t sampleRate);
// Plays ring (byteCount bytes) from its start, looping forever; the device reads the
// buffer while it plays, so later writes into played parts are heard on the next lap.
void waveDevicePlayLooping(const int16_t* ring, int32_t byteCount);
// Bytes played since playback started (0 when not playing); grows without bound.
int64_t waveDevicePosition();
// The capture device's output: hands take, on the calling thread and in order, the frames
// it has played by untilSeconds of virtual time that no call has taken yet, in up to two
// pieces where the ring wraps; returns how many. Call it before moving the virtual clock to
// untilSeconds: until then the player cannot refill that part of the ring.
using WavePlayedTaker = void (*)(const int16_t* frames, int32_t frameCount, void* context);
int64_t waveDeviceTakePlayed(double untilSeconds, WavePlayedTaker take, void* context);
// Stops playing and releases the buffer.
void waveDeviceReset();
void waveDeviceClose();

// ---------------------------------------------------------------------------------------
// Display, window and OpenGL context
// ---------------------------------------------------------------------------------------
// Starts the video system; false when there is no display to open (a screenless driver
// counts only when SDL_VIDEODRIVER asks for it). Keeps the screen saver off until
// platformStopVideo.
bool platformStartVideo();
void platformStopVideo();
// True when the video system draws offscreen (SDL_VIDEODRIVER=offscreen: tests, capture).
bool platformHeadless();

// Capture: starts the offscreen video system with a "desktop" of the given size, so that a
// full-screen window is a drawing surface of exactly that size; false when it cannot.
bool platformStartHeadlessVideo(int32_t desktopWidth, int32_t desktopHeight);
// The desktop's current resolution; false (and 0 x 0) when it cannot be read.
bool platformDesktopSize(int32_t* width, int32_t* height);
// The room a browser page gives a window that is not full-screen; false (and the sizes left
// alone) where the program chooses the window's size itself, as on the desktop.
bool platformWindowedSize(int32_t* width, int32_t* height);
// Switches the display to width x height x bitsPerPixel for a full-screen window; false
// when the display refuses. platformRestoreDisplayMode returns to the desktop's mode.
bool platformSetDisplayMode(int32_t width, int32_t height, int bitsPerPixel);
void platformRestoreDisplayMode();
// Tests: while set, every platformSetDisplayMode is refused.
void platformRefuseDisplayModes(bool refuse);
void platformShowCursor(bool shown);

struct WindowRequest {
    const char* caption;
    int32_t x, y;          // client area's top-left corner on the desktop
    int32_t width, height; // client area in pixels
    bool fullscreen;       // bare window over the whole display (after platformSetDisplayMode)
    bool hidden;           // never shown (offscreen drawing)
};

// Why a window could not be made; each maps to its own message in app/.
enum class WindowStatus {
    ok,
    windowFailed,        // the window itself
    pixelFormatNotFound, // no double-buffered RGBA format with colorBits / depthBits
    contextNotCreated,   // the OpenGL context
    contextNotActivated, // making the context current
};

// The one window with an OpenGL context (compatibility profile, so GL 1.1 fixed function
// works) of colorBits colour and depthBits depth bits, double buffered; made current,
// shown and focused, vsync on where the driver allows, icon from resource 220.
// On failure whatever was made stays held, for the release steps below.
WindowStatus platformCreateGLWindow(const WindowRequest& request, int colorBits, int depthBits);
// Release steps, in the order a window is torn down; false where the system refuses.
bool platformReleaseGLContext(); // no context current any more
void platformDeleteGLContext();
void platformDestroyWindow();
bool platformHasGLContext();
bool platformHasWindow();
// The window's client area; false (and 0 x 0) when there is no window.
bool platformWindowClientSize(int32_t* width, int32_t* height);
// Presents the back buffer.
void platformSwapBuffers();

// Headless GL for tests and capture: starts the offscreen video system if needed and
// opens a hidden width x height window with a current GL context. Usage in a test:
//     ASSERT_TRUE(platformOpenHeadlessGL(64, 48));
//     ... draw with GL 1.1, then glReadPixels(0, 0, 64, 48, GL_RGBA, GL_UNSIGNED_BYTE, p);
//     platformCloseHeadlessGL();
// Row 0 of glReadPixels is the bottom of the picture. Only one window exists at a time.
bool platformOpenHeadlessGL(int32_t width, int32_t height);
void platformCloseHeadlessGL();

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------
enum class PlatformEventType {
    other,   // taken from the queue but of no interest
    keyDown, // key: Windows virtual-key code; repeats while the key is held
    keyUp,
    closeRequested, // close box, Alt+F4, or the system asking the program to end
    minimised,
    restored,
};

struct PlatformEvent {
    PlatformEventType type;
    int32_t key; // virtual-key code for keyDown / keyUp, else 0
};

// Windows virtual-key codes the show reacts to; letters and digits are their upper-case ASCII.
constexpr int32_t keyReturn = 0x0D;
constexpr int32_t keyEscape = 0x1B;
constexpr int32_t keySpace = 0x20;
constexpr int32_t keyF1 = 0x70;
constexpr int32_t keyF2 = 0x71;
constexpr int32_t keyF3 = 0x72;
constexpr int32_t keyF4 = 0x73;

// Takes one event from the queue; false when the queue is empty.
bool platformPollEvent(PlatformEvent* event);
// Puts an event on the queue as if the system had sent it (tests drive the loop with it).
bool platformPushEvent(const PlatformEvent& event);

// ---------------------------------------------------------------------------------------
// Message boxes
// ---------------------------------------------------------------------------------------
enum class MessageIcon { question, exclamation, error, information };

// The answer to a Yes/No question; unasked when no box could be shown (headless, no display,
// or the system's box failed).
enum class QuestionAnswer { yes, no, unasked };
QuestionAnswer platformAskQuestion(const char* text, const char* caption, MessageIcon icon);
// A Yes/No question; true for Yes. A question that cannot be shown answers No.
bool platformAskYesNo(const char* text, const char* caption, MessageIcon icon);
// A notice with one OK button; nothing happens without a display (or headless).
void platformShowNotice(const char* text, const char* caption, MessageIcon icon);
// Tests: while set, boxes go to hook instead of the screen; a question takes its answer.
using MessageBoxHook = bool (*)(const char* text, const char* caption, MessageIcon icon, bool question);
void platformSetMessageBoxHook(MessageBoxHook hook);

// ---------------------------------------------------------------------------------------
// Child processes: a program fed through a pipe to its standard input (the video encoder of
// the capture). Arguments go to the program as a vector; no shell is involved.
// ---------------------------------------------------------------------------------------
struct ChildProcess;

// True when name can be found on the search path as an executable program.
bool platformProgramExists(const char* name);
// Starts arguments[0] (searched on the path) with the arguments; its standard input is a
// pipe, its standard output goes where ours goes, and so does its standard error unless
// keepErrors holds it back for platformFinishProcess. Null when it cannot be started.
ChildProcess* platformStartProcess(const std::vector<std::string>& arguments, bool keepErrors = false);
// Writes count bytes to the child's standard input; false once the child has gone.
bool platformWriteToProcess(ChildProcess* process, const void* bytes, size_t count);
// Closes the pipe, waits for the child to end and releases it; its exit code, or -1 when it
// did not exit normally. errors (if given) receives the standard error held back.
int platformFinishProcess(ChildProcess* process, std::string* errors = nullptr);
// Starts the program and waits for its end; its exit code, -1 when it could not run. With
// errors, its standard error is held back and handed over there.
int platformRunProcess(const std::vector<std::string>& arguments, std::string* errors = nullptr);

// ---------------------------------------------------------------------------------------
// Stop signals: the ways a user stops a long job (Ctrl+C, kill, a closed terminal) turned into
// a request that the job reads between its steps, so that it ends its output cleanly. A second
// stop signal ends the process at once; the child processes and work files registered here are
// killed and removed first, so nothing half-written is left behind. Backends: platform/posix/
// (SIGINT, SIGTERM, SIGHUP) and platform/win32/ (SIGINT, SIGTERM, SIGBREAK).
// ---------------------------------------------------------------------------------------
// Catches the stop signals. Called before the video system starts, so that SDL leaves them
// alone instead of turning them into quit events that a capture never reads.
void platformCatchStopSignals();
// The first stop signal that arrived since platformCatchStopSignals, or 0.
int platformStopSignal();
// The signal's name, such as "SIGINT".
const char* platformSignalName(int signal);

// What an abrupt end cleans up. Each registration returns a slot to release once the file
// is complete or the child has ended; -1 when every slot is taken (nothing is registered).
int platformRemoveOnAbruptEnd(const char* path);
int platformKillOnAbruptEnd(int64_t processId);
void platformForgetOnAbruptEnd(int slot);

// ---------------------------------------------------------------------------------------
// Work files: outputs written under a work name and given their final name only when they are
// complete, so that an output never replaces an input or an unrelated file half-way and a
// stopped job leaves nothing half-written under a final name. The work file sits beside the
// final name (the rename stays on one file system), is created exclusively under an
// unpredictable hidden name, and is removed if a second stop signal ends the process at once.
// ---------------------------------------------------------------------------------------
struct WorkFile {
    std::string path;       // the work file; empty when none is open
    std::string finalPath;  // the name it gets when complete
    int abruptEndSlot = -1; // its registration for removal on an abrupt end
};

// Creates an empty work file for finalPath; false (errno set) when the folder refuses it.
bool createWorkFile(WorkFile* work, const std::string& finalPath);
// Gives the work file its final name, replacing what is there; false (errno set, the work
// file removed) when the rename fails.
bool commitWorkFile(WorkFile* work);
// Removes the work file, if one is open.
void discardWorkFile(WorkFile* work);

// True when both names lead to one file: the same device and inode (hard and symbolic links
// included), or the same path once made absolute and normal.
bool isSameFile(const std::string& first, const std::string& second);
