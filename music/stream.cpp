// stream.cpp: the registered stream operations and the loader's wrappers around them.
#include "music/stream.h"

FileCallbacks fileCallbacks = {};

void setFileCallbacks(StreamHandle (*open)(const void*), int32_t (*close)(StreamHandle),
                      int32_t (*read)(void*, int32_t, StreamHandle),
                      StreamHandle (*seek)(StreamHandle, int32_t, int8_t), int32_t (*tell)(StreamHandle))
{
    if (open && close && read && seek && tell)
        fileCallbacks = {open, close, read, seek, tell};
    else
        fileCallbacks = {};
}

StreamHandle openStream(const void* name)
{
    return fileCallbacks.open ? fileCallbacks.open(name) : nullptr;
}

void closeStream(StreamHandle stream)
{
    if (stream && fileCallbacks.close)
        fileCallbacks.close(stream);
}

int32_t readStream(void* buffer, int32_t size, StreamHandle stream)
{
    if (!stream || !fileCallbacks.read || size <= 0)
        return 0;
    return fileCallbacks.read(buffer, size, stream);
}

void seekStream(StreamHandle stream, int32_t offset, int8_t mode)
{
    if (stream && fileCallbacks.seek)
        fileCallbacks.seek(stream, offset, mode);
}

int32_t tellStream(StreamHandle stream)
{
    return stream && fileCallbacks.tell ? fileCallbacks.tell(stream) : 0;
}
