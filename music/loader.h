// loader.h: turns an XM module read through a player's stream operations into a Module, and
// releases it.
#pragma once
#include "music/player.h"

#include <cstddef>

namespace kelpplay {

// Why a file was not loaded.
enum class LoadError : int {
    none,
    cannotOpen,           // the open operation found nothing under the name
    notXm,                // no XM signature
    unsupportedVersion,   // an XM layout older than 1.04
    endsInHeader,         // the file ends before its header does
    endsBeforePatterns,   // ... before its first pattern is complete
    endsBeforeSampleData, // ... before the first sample's data
    invalid,              // counts beyond what the format allows
    outOfMemory,
};

// Loads the module that the player's open operation finds under name (the show passes
// resource id 305 in the form the resource functions take). Null when it cannot be opened,
// is not an XM module, or is refused, with the reason in *error when error is not null;
// nothing stays allocated then. A file cut short after its first pattern and before the end
// of its sample data loads with what is there and says what is missing in loadWarning.
Module* loadModule(Player& player, const void* name, SampleHook hook, LoadError* error = nullptr);
// Loads a module from byteCount bytes in memory: registers the memory stream's operations
// (music/memory_stream.h) with the player and loads as loadModule does. Null as loadModule,
// and for more than 2 GiB.
Module* loadModuleFromMemory(Player& player, const void* bytes, size_t byteCount, SampleHook hook,
                             LoadError* error = nullptr);

// Stops the module's playback if the player plays it and releases it with everything it
// owns. False for a null module.
bool freeModule(Player& player, Module* module);

// Fills module from the stream (module->memory gives the heap); the reason when the file is
// refused.
LoadError parseModule(Module* module, const OpenStream& stream);

} // namespace kelpplay
