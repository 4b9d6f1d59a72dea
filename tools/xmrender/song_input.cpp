// song_input.cpp: the song read whole, whatever it comes from.
#include "song_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char xmSignature[] = "Extended Module: ";

std::string tooLarge()
{
    return "larger than " + std::to_string(largestSongBytes) + " bytes, the most the player reads";
}

// Reads the whole stream. Reading stops early when the first bytes are not an XM
// signature, so that endless input such as /dev/zero ends at once (and is refused later).
bool readAll(FILE* file, std::vector<unsigned char>* bytes, std::string* reason)
{
    constexpr size_t chunk = 1 << 16;
    size_t got = 0;
    do {
        if (bytes->size() >= static_cast<size_t>(largestSongBytes)) {
            *reason = tooLarge();
            return false;
        }
        const size_t before = bytes->size();
        bytes->resize(before + chunk);
        got = std::fread(bytes->data() + before, 1, chunk, file);
        bytes->resize(before + got);
        if (bytes->size() >= sizeof xmSignature - 1 &&
            std::memcmp(bytes->data(), xmSignature, sizeof xmSignature - 1) != 0)
            return true;
    } while (got > 0);
    if (std::ferror(file)) {
        *reason = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

bool openSongInput(const char* argument, SongInput* input, std::string* reason)
{
    input->name = argument;
    input->bytes.clear();
    const bool standardInput = input->name == "-";
    struct stat info {};
    if (standardInput ? fstat(STDIN_FILENO, &info) != 0 : stat(argument, &info) != 0) {
        *reason = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        *reason = std::strerror(EISDIR);
        return false;
    }
    if (S_ISREG(info.st_mode) && info.st_size > largestSongBytes) {
        *reason = tooLarge();
        return false;
    }
    FILE* file = standardInput ? stdin : std::fopen(argument, "rb");
    if (!file) {
        *reason = std::strerror(errno);
        return false;
    }
    const bool read = readAll(file, &input->bytes, reason);
    if (!standardInput)
        std::fclose(file);
    return read;
}

PlayerHandle openSongPlayer(const SongInput& input, int* error)
{
    static const unsigned char nothing = 0; // an empty song still has an address
    return PlayerHandle(
        kp_open_memory(input.bytes.empty() ? &nothing : input.bytes.data(), input.bytes.size(), error));
}
