// win32_platform_check.cpp: checks of the Win32 backend of the platform layer, run under
// wine in CI (GoogleTest is not built for Windows here): the executable's resources and
// bitmaps, global memory, the performance counter and the virtual clock, the time-critical
// thread, the window with its GL context and message translation, and the winmm device.
//   win32_platform_check ASSETS_FOLDER
// ASSETS_FOLDER holds the files the resource script embedded, to compare against. The wave
// device checks need a wave-out device (under wine: ALSA's null device will do).
#include "app/memory.h"
#include "platform/platform.h"
#include "platform/win32/win32_byte_count.h"

#include <windows.h>
#include <mmsystem.h>

#include <GL/gl.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
int passed = 0;
int failed = 0;

void check(bool ok, const char* what, const std::string& detail = "")
{
    (ok ? passed : failed) += 1;
    std::printf("%s %s%s%s\n", ok ? "ok    " : "FAILED", what, ok || detail.empty() ? "" : ": ",
                ok ? "" : detail.c_str());
}

std::vector<unsigned char> readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint32_t little32(const std::vector<unsigned char>& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

void checkResources(const std::string& assets)
{
    const unsigned char* bytes = nullptr;
    int32_t size = 0;
    std::vector<unsigned char> song = readFile(assets + "/song.xm");
    bool found = platformFindResource(305, &bytes, &size);
    check(found && !song.empty() && size == static_cast<int32_t>(song.size()) &&
              std::memcmp(bytes, song.data(), song.size()) == 0,
          "RCDATA 305 holds assets/song.xm byte for byte",
          "found " + std::to_string(found) + ", size " + std::to_string(size) + " of " +
              std::to_string(song.size()));

    check(!platformFindResource(999, &bytes, &size) && bytes == nullptr && size == 0,
          "a missing resource is reported as none");

    static const unsigned char registered[] = {1, 2, 3};
    platformRegisterResource(305, registered, 3);
    check(platformFindResource(305, &bytes, &size) && bytes == registered && size == 3,
          "a registered resource takes precedence over the executable's own");
}

// The bitmap resource must give the file's own pixel rows: bottom row first, padded to 4 bytes.
void checkBitmap(const std::string& assets, int id, const char* file, int32_t side)
{
    std::vector<unsigned char> bmp = readFile(assets + "/" + file);
    BitmapImage image{};
    bool loaded = platformLoadBitmap(id, &image);
    const int32_t rowBytes = (side * 3 + 3) / 4 * 4;
    bool sameShape = loaded && image.width == side && image.height == side && image.rowBytes == rowBytes;
    size_t pixelBytes = static_cast<size_t>(rowBytes) * side;
    bool samePixels = sameShape && bmp.size() >= 14 + pixelBytes &&
                      std::memcmp(image.pixels, bmp.data() + little32(bmp, 10), pixelBytes) == 0;
    std::string name = "bitmap " + std::to_string(id) + " loads as the pixels of " + file;
    check(samePixels, name.c_str(),
          "loaded " + std::to_string(loaded) + ", " + std::to_string(image.width) + " x " +
              std::to_string(image.height) + ", row " + std::to_string(image.rowBytes));
    platformFreeBitmap(&image);
}

void checkMemory()
{
    auto* one = static_cast<unsigned char*>(memAlloc(0));
    check(one && one[0] == 0 && GlobalSize(one) >= 1, "memAlloc(0) gives a zeroed one-byte block");
    memFree(one);
    auto* block = static_cast<unsigned char*>(memAlloc(65536));
    bool zero = block != nullptr;
    for (size_t i = 0; zero && i < 65536; ++i)
        zero = block[i] == 0;
    check(zero, "memAlloc fills its block with zeros");
    memFree(block);
    memFree(nullptr);
}

void checkTime()
{
    const int64_t frequency = platformCounterFrequency();
    const int64_t before = platformCounter();
    platformSleep(50);
    const double slept = static_cast<double>(platformCounter() - before) / static_cast<double>(frequency);
    check(frequency > 0 && slept >= 0.04 && slept < 5.0, "Sleep(50) passes about 50 ms on the counter",
          std::to_string(slept) + " s");

    platformUseVirtualClock(true);
    platformSetVirtualTime(2.5);
    const int64_t counted = platformCounter();
    platformUseVirtualClock(false);
    check(counted == frequency * 5 / 2, "the virtual clock drives the counter");
}

std::atomic<int> threadPriority{0};
std::atomic<bool> threadRan{false};

void recordPriority()
{
    platformSleep(20); // the priority is raised right after the thread starts
    threadPriority = GetThreadPriority(GetCurrentThread());
    threadRan = true;
}

void checkThread()
{
    PlatformThread* thread = platformStartThread(recordPriority);
    platformJoinThread(thread);
    check(thread && threadRan, "a started thread runs and is joined");
    check(threadPriority == THREAD_PRIORITY_TIME_CRITICAL, "the thread runs at time-critical priority",
          "priority " + std::to_string(threadPriority.load()));
}

std::vector<std::string> boxes; // texts of the message boxes the hook took

bool takeBox(const char* text, const char*, MessageIcon, bool)
{
    boxes.emplace_back(text);
    return false;
}

// The next event that is not "other", within a few hundred messages.
PlatformEvent nextEvent()
{
    PlatformEvent event{PlatformEventType::other, 0};
    for (int i = 0; i < 500 && event.type == PlatformEventType::other; ++i)
        if (!platformPollEvent(&event))
            event.type = PlatformEventType::other;
    return event;
}

void checkWindow()
{
    platformSetMessageBoxHook(takeBox);
    check(platformStartVideo(), "the window class registers");
    const WindowRequest request{"check", 40, 30, 800, 500, false, false};
    WindowStatus status = platformCreateGLWindow(request, 32, 16);
    check(status == WindowStatus::ok && platformHasGLContext(), "a window with a current GL context opens",
          "status " + std::to_string(static_cast<int>(status)));
    int32_t width = 0, height = 0;
    platformWindowClientSize(&width, &height);
    check(width == 800 && height == 500, "the client area is exactly the size asked",
          std::to_string(width) + " x " + std::to_string(height));
    check(glGetString(GL_VERSION) != nullptr, "GL answers on the context");

    while (nextEvent().type != PlatformEventType::other) {
    } // what showing the window brought
    HWND window = GetActiveWindow() ? GetActiveWindow() : FindWindowA("kelpfinder", "check");
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    PlatformEvent event = nextEvent();
    check(event.type == PlatformEventType::keyDown && event.key == keyEscape,
          "WM_KEYDOWN arrives as a key-down of its virtual-key code");
    PostMessageA(window, WM_KEYUP, VK_F1, 0);
    event = nextEvent();
    check(event.type == PlatformEventType::keyUp && event.key == keyF1, "WM_KEYUP arrives as a key-up");
    SendMessageA(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
    SendMessageA(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    bool minimised = nextEvent().type == PlatformEventType::minimised;
    check(minimised && nextEvent().type == PlatformEventType::restored,
          "WM_ACTIVATE reports minimised, then restored");
    PostMessageA(window, WM_CLOSE, 0, 0);
    check(nextEvent().type == PlatformEventType::closeRequested && platformHasWindow(),
          "closing the window asks to quit and leaves the window to the shutdown");

    check(platformReleaseGLContext(), "the context is released");
    platformDeleteGLContext();
    platformDestroyWindow();
    WNDCLASSA registered{};
    check(!platformHasWindow() && !GetClassInfoA(GetModuleHandleA(nullptr), "kelpfinder", &registered),
          "destroying the window also unregisters the class");
    check(boxes.empty(), "a clean shutdown shows no SHUTDOWN ERROR box", boxes.empty() ? "" : boxes[0]);
    platformSetMessageBoxHook(nullptr);
}

// The device's 32-bit count wraps after 4 GiB; the cursor must keep growing through it.
void checkWideByteCount()
{
    WideByteCount count;
    const int64_t before = count.widen(0xFFFFF000u);
    const int64_t after = count.widen(0x00000100u);
    const int64_t later = count.widen(0x00000200u);
    check(before == 0xFFFFF000LL && after == (int64_t{1} << 32) + 0x100 &&
              later == (int64_t{1} << 32) + 0x200,
          "the play position grows on through the wrap of the device's 32-bit count",
          std::to_string(before) + ", " + std::to_string(after) + ", " + std::to_string(later));
}

void checkWaveDevice()
{
    check(waveOutGetNumDevs() > 0, "a wave-out device exists (under wine: the ALSA null device)");
    std::vector<int16_t> ring(44100 / 10 * 2); // a tenth of a second, looped
    check(waveDeviceOpen(44100), "waveOutOpen opens the device");
    check(!waveDeviceOpen(44100), "a second open is refused while the device is open");
    waveDevicePlayLooping(ring.data(), static_cast<int32_t>(ring.size() * sizeof(int16_t)));
    const int64_t ringBytes = static_cast<int64_t>(ring.size() * sizeof(int16_t));
    int64_t position = 0;
    for (int i = 0; i < 300 && position <= 3 * ringBytes; ++i) { // up to 3 s
        platformSleep(10);
        position = waveDevicePosition();
    }
    check(position > 3 * ringBytes, "the play position advances past several laps of the ring",
          std::to_string(position) + " bytes");
    waveDeviceReset();
    check(waveDevicePosition() == 0, "after a reset the position is 0");
    waveDeviceClose();
    check(waveDeviceOpen(44100), "the device opens again after a close");
    waveDeviceClose();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER\n", argv[0]);
        return 2;
    }
    checkResources(argv[1]);
    checkBitmap(argv[1], 259, "atlas.bmp", 256);
    checkBitmap(argv[1], 307, "glow.bmp", 128);
    checkMemory();
    checkTime();
    checkThread();
    checkWindow();
    checkWideByteCount();
    checkWaveDevice();
    std::printf("win32: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
