// stream.cpp: the loader's wrappers around the registered stream operations.
#include "music/stream.h"

namespace kelpplay {

void setFileCallbacks(FileCallbacks& callbacks, StreamHandle (*open)(const void*),
                      int32_t (*close)(StreamHandle), int32_t (*read)(void*, int32_t, StreamHandle),
                      StreamHandle (*seek)(StreamHandle, int32_t, int8_t), int32_t (*tell)(StreamHandle))
{
    if (open && close && read && seek && tell)
        callbacks = {open, close, read, seek, tell};
    else
        callbacks = {};
}

OpenStream openStream(const FileCallbacks& callbacks, const void* name)
{
    return {&callbacks, callbacks.open ? callbacks.open(name) : nullptr};
}

void closeStream(const OpenStream& stream)
{
    if (stream.handle && stream.callbacks->close)
        stream.callbacks->close(stream.handle);
}

int32_t readStream(void* buffer, int32_t size, const OpenStream& stream)
{
    if (!stream.handle || !stream.callbacks->read || size <= 0)
        return 0;
    return stream.callbacks->read(buffer, size, stream.handle);
}

void seekStream(const OpenStream& stream, int32_t offset, int8_t mode)
{
    if (stream.handle && stream.callbacks->seek)
        stream.callbacks->seek(stream.handle, offset, mode);
}

int32_t tellStream(const OpenStream& stream)
{
    return stream.handle && stream.callbacks->tell ? stream.callbacks->tell(stream.handle) : 0;
}

} // namespace kelpplay
