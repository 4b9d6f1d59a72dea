// win32_resources.cpp: the executable's own resources by id (kelpfinder.rc), plus any
// registered at run time, and the bitmap loader.
#include "platform/platform.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace {
// Resources registered at run time; they take precedence over the executable's own.
std::map<int, EmbeddedResource>& registeredResources()
{
    static std::map<int, EmbeddedResource> resources;
    return resources;
}

// The RCDATA resource id of this executable, mapped with the module image.
bool findModuleResource(int id, const unsigned char** bytes, int32_t* size)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return false;
    *bytes = static_cast<const unsigned char*>(data);
    *size = static_cast<int32_t>(SizeofResource(module, found));
    return true;
}
} // namespace

void platformRegisterResource(int id, const unsigned char* bytes, int32_t size)
{
    registeredResources()[id] = EmbeddedResource{id, bytes, size};
}

bool platformFindResource(int id, const unsigned char** bytes, int32_t* size)
{
    *bytes = nullptr;
    *size = 0;
    auto registered = registeredResources().find(id);
    if (registered != registeredResources().end()) {
        *bytes = registered->second.bytes;
        *size = registered->second.size;
        return true;
    }
    return findModuleResource(id, bytes, size);
}

bool platformLoadBitmap(int id, BitmapImage* image)
{
    *image = BitmapImage{0, 0, 0, nullptr};
    HANDLE loaded =
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (!loaded)
        return false;
    HBITMAP bitmap = static_cast<HBITMAP>(loaded);
    BITMAP info{};
    bool usable = GetObjectA(bitmap, sizeof info, &info) == sizeof info && info.bmBits &&
                  info.bmBitsPixel == 24 && info.bmWidth > 0 && info.bmHeight > 0;
    // A DIB section of a bitmap with positive height keeps its rows bottom first, each
    // padded to 4 bytes, just as the show hands them to GL.
    size_t byteCount = usable ? static_cast<size_t>(info.bmWidthBytes) * info.bmHeight : 0;
    auto* pixels = usable ? static_cast<unsigned char*>(std::malloc(byteCount)) : nullptr;
    if (pixels) {
        std::memcpy(pixels, info.bmBits, byteCount);
        *image = BitmapImage{info.bmWidth, info.bmHeight, info.bmWidthBytes, pixels};
    }
    DeleteObject(bitmap); // the pixels are copied
    return pixels != nullptr;
}

void platformFreeBitmap(BitmapImage* image)
{
    if (!image)
        return;
    std::free(image->pixels);
    *image = BitmapImage{0, 0, 0, nullptr};
}
