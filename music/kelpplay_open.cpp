// kelpplay_open.cpp: the C interface's players made and released, errors, versions.
#include "music/kelpplay_player.h"
#include "music/loader.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

using namespace kelpplay;

namespace {

// Maps each loader failure to the C interface's code one to one; a value outside the listed cases
// falls through to KP_ERROR_INVALID below.
int errorOf(LoadError error)
{
    switch (error) {
    case LoadError::none:
        return KP_OK;
    case LoadError::cannotOpen:
        return KP_ERROR_OPEN;
    case LoadError::notXm:
        return KP_ERROR_NOT_XM;
    case LoadError::unsupportedVersion:
        return KP_ERROR_VERSION;
    case LoadError::endsInHeader:
        return KP_ERROR_ENDS_IN_HEADER;
    case LoadError::endsBeforePatterns:
        return KP_ERROR_ENDS_BEFORE_PATTERNS;
    case LoadError::endsBeforeSampleData:
        return KP_ERROR_ENDS_BEFORE_SAMPLES;
    case LoadError::invalid:
        return KP_ERROR_INVALID;
    case LoadError::outOfMemory:
        return KP_ERROR_NO_MEMORY;
    }
    return KP_ERROR_INVALID;
}

// Stores the code only when the caller gave a slot for it, and returns null so that an opener can
// fail in one statement.
kp_player* failed(int* error, int code)
{
    if (error)
        *error = code;
    return nullptr;
}

// snprintf copies at most size - 1 characters and always terminates, then trailing spaces are cut:
// "Song   " in a 21-byte buffer becomes "Song".
void copyTrimmed(char* destination, const char* name, size_t size)
{
    std::snprintf(destination, size, "%s", name);
    for (size_t n = std::strlen(destination); n > 0 && destination[n - 1] == ' '; --n)
        destination[n - 1] = 0;
}

// Reads a whole file; false when it cannot be opened or read.
bool readFile(const char* path, std::vector<unsigned char>* bytes)
{
    // Binary mode keeps the bytes as stored, with no newline translation.
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    unsigned char buffer[65536];
    size_t got = 0;
    // fread returns 0 both at the end and on an error, so ferror below tells them apart; an empty
    // file reads as success with no bytes.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes->insert(bytes->end(), buffer, buffer + got);
    const bool read = !std::ferror(file);
    std::fclose(file);
    return read;
}

} // namespace

extern "C" {

unsigned kp_version(void)
{
    return KP_VERSION;
}

const char* kp_version_string(void)
{
    return KELPPLAY_VERSION_STRING;
}

kp_player* kp_open_memory(const void* data, size_t size, int* error)
{
    // A null pointer is refused even when size is 0; kp_open_file gets round this for an empty
    // file by passing the address of a zero byte.
    if (!data)
        return failed(error, KP_ERROR_ARGUMENT);
    // The nothrow form turns an allocation failure into an error code instead of an exception
    // crossing the C boundary; the unique_ptr deletes the player on every early return below.
    std::unique_ptr<kp_player> player(new (std::nothrow) kp_player);
    if (!player)
        return failed(error, KP_ERROR_NO_MEMORY);
    LoadError loadError = LoadError::none;
    player->module = loadModuleFromMemory(player->player, data, size, nullptr, &loadError);
    if (!player->module)
        return failed(error, errorOf(loadError));
    // Each new player starts under the FT2 rules, matching the KP_PROFILE_FT2 default of
    // kp_player::profile.
    player->module->profile = ft2Profile;
    copyTrimmed(player->title, player->module->title, sizeof player->title);
    copyTrimmed(player->tracker, player->module->trackerName, sizeof player->tracker);
    // The unique_ptr deletes only the kp_player, so the module loaded above must be freed by hand
    // when the render cannot start.
    if (!startFrameRender(player->render, player->player, player->module)) {
        freeModule(player->player, player->module);
        return failed(error, KP_ERROR_NO_MEMORY);
    }
    if (error)
        *error = KP_OK;
    // Ownership passes to the caller, who must hand the player to kp_close.
    return player.release();
}

kp_player* kp_open_file(const char* path, int* error)
{
    if (!path)
        return failed(error, KP_ERROR_ARGUMENT);
    std::vector<unsigned char> bytes;
    if (!readFile(path, &bytes))
        return failed(error, KP_ERROR_OPEN);
    // For an empty file, data() may be null, which kp_open_memory would refuse; a zero byte with
    // size 0 lets the loader judge the empty input itself.
    const unsigned char nothing = 0;
    return kp_open_memory(bytes.empty() ? &nothing : bytes.data(), bytes.size(), error);
}

void kp_close(kp_player* player)
{
    // Closing null does nothing.
    if (!player)
        return;
    // The render is stopped before the module it was started on is freed.
    stopFrameRender(player->render);
    freeModule(player->player, player->module);
    delete player;
}

// Every code, known or not, gets a static sentence, so the result is never null.
const char* kp_error_string(int error)
{
    switch (error) {
    case KP_OK:
        return "No error.";
    case KP_ERROR_ARGUMENT:
        return "An argument is missing or out of its range.";
    case KP_ERROR_OPEN:
        return "The file cannot be opened or read.";
    case KP_ERROR_NOT_XM:
        return "This is not an XM module: it does not start with \"Extended Module: \".";
    case KP_ERROR_VERSION:
        return "This XM module is of a format version older than 1.04, which is not supported.";
    case KP_ERROR_ENDS_IN_HEADER:
        return "The file ends early: its header is incomplete.";
    case KP_ERROR_ENDS_BEFORE_PATTERNS:
        return "The file ends early: its first pattern is incomplete.";
    case KP_ERROR_ENDS_BEFORE_SAMPLES:
        return "The file ends early: it holds no sample data to play.";
    case KP_ERROR_INVALID:
        return "The module's counts are beyond what the format allows (more than 32 channels, 128 "
               "instruments or 256 patterns, or none of its order list).";
    case KP_ERROR_NO_MEMORY:
        return "There is not enough memory.";
    default:
        return "Unknown error code.";
    }
}

// Null for a null player or an empty warning; reading module is fine because an opened player
// always has one.
const char* kp_warning(const kp_player* player)
{
    return player && player->module->loadWarning[0] ? player->module->loadWarning : nullptr;
}

} // extern "C"
