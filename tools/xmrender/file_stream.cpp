// file_stream.cpp: FILE*-backed stream operations for the module loader.
#include "file_stream.h"

#include <algorithm>

namespace {
int64_t fileSize(FILE* file)
{
    const long here = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return size;
}
} // namespace

int32_t closeFileStream(FILE* file)
{
    return std::fclose(file);
}

int32_t readFileStream(void* destination, int32_t count, FILE* file)
{
    if (count <= 0)
        return 0;
    return static_cast<int32_t>(std::fread(destination, 1, static_cast<size_t>(count), file));
}

FILE* seekFileStream(FILE* file, int32_t offset, int8_t origin)
{
    const int64_t size = fileSize(file);
    int64_t target = std::ftell(file);
    if (origin == 0)
        target = offset;
    else if (origin == 1)
        target += offset;
    else if (origin == 2)
        target = size + offset;
    std::fseek(file, static_cast<long>(std::clamp<int64_t>(target, 0, size)), SEEK_SET);
    return file;
}

int32_t tellFileStream(FILE* file)
{
    return static_cast<int32_t>(std::ftell(file));
}
