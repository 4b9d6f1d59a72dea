// loader.h: turns an XM module read through the registered stream operations into a
// Module, and releases it.
#pragma once
#include "music/module.h"
#include "music/stream.h"

#include <cstddef>

// Loads the module that the open operation finds under name (the show passes resource id
// 305 in the form the resource functions take). Null when it cannot be opened, is not an
// XM module, or is refused; nothing stays allocated then.
Module* loadModule(const void* name, SampleHook hook);
// Loads a module from byteCount bytes in memory: registers the memory stream's operations
// (music/memory_stream.h) and loads as loadModule does. Null as loadModule, and for more
// than 2 GiB.
Module* loadModuleFromMemory(const void* bytes, size_t byteCount, SampleHook hook);

// Stops the module's playback if it is playing and releases it with everything it owns.
// False for a null module.
bool freeModule(Module* module);

// Fills module from the stream; false when the file is refused.
bool parseModule(Module* module, StreamHandle stream);
