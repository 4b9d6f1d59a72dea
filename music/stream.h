// stream.h: the five stream operations the loader reads through (FileCallbacks) and the
// wrappers it calls. The loader never touches files or resources itself: the program
// registers the resource stream with its player, the renderer a file-backed stream.
#pragma once
#include <cstdint>
#include <type_traits>

namespace kelpplay {

using StreamHandle = void*;

// Five operations in the order open, close, read, seek, tell. Seek origins: 0 from the
// start, 1 from the current position, 2 from the end; the position stays within the data.
struct FileCallbacks {
    StreamHandle (*open)(const void* name);
    int32_t (*close)(StreamHandle stream);
    int32_t (*read)(void* destination, int32_t count, StreamHandle stream);
    StreamHandle (*seek)(StreamHandle stream, int32_t offset, int8_t origin);
    int32_t (*tell)(StreamHandle stream);
};

// Stores the five operations in callbacks when all are given; any null clears all five.
void setFileCallbacks(FileCallbacks& callbacks, StreamHandle (*open)(const void*),
                      int32_t (*close)(StreamHandle), int32_t (*read)(void*, int32_t, StreamHandle),
                      StreamHandle (*seek)(StreamHandle, int32_t, int8_t), int32_t (*tell)(StreamHandle));

// Registers operations written for a typed stream record, e.g.
//   setFileCallbacks<openResource, closeResource, readResource, seekResource, tellResource>(callbacks);
// Each is wrapped in a function of the untyped signature above.
template <auto open, auto close, auto read, auto seek, auto tell>
void setFileCallbacks(FileCallbacks& callbacks)
{
    using Stream = std::remove_pointer_t<decltype(open(nullptr))>;
    static_assert(std::is_same_v<decltype(open), Stream* (*)(const void*)>);
    static_assert(std::is_same_v<decltype(close), int32_t (*)(Stream*)>);
    static_assert(std::is_same_v<decltype(read), int32_t (*)(void*, int32_t, Stream*)>);
    static_assert(std::is_same_v<decltype(seek), Stream* (*)(Stream*, int32_t, int8_t)>);
    static_assert(std::is_same_v<decltype(tell), int32_t (*)(Stream*)>);
    setFileCallbacks(
        callbacks, [](const void* name) -> StreamHandle { return open(name); },
        [](StreamHandle s) { return close(static_cast<Stream*>(s)); },
        [](void* d, int32_t n, StreamHandle s) { return read(d, n, static_cast<Stream*>(s)); },
        [](StreamHandle s, int32_t o, int8_t m) -> StreamHandle {
            return seek(static_cast<Stream*>(s), o, m);
        },
        [](StreamHandle s) { return tell(static_cast<Stream*>(s)); });
}

// A stream open through its operations; each wrapper below tolerates a null handle and
// unset callbacks.
struct OpenStream {
    const FileCallbacks* callbacks;
    StreamHandle handle;
};

OpenStream openStream(const FileCallbacks& callbacks, const void* name);
void closeStream(const OpenStream& stream);
int32_t readStream(void* buffer, int32_t size, const OpenStream& stream);
void seekStream(const OpenStream& stream, int32_t offset, int8_t mode);
int32_t tellStream(const OpenStream& stream);

} // namespace kelpplay
