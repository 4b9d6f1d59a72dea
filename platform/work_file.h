// work_file.h: outputs written under a work name and given their final name only when they
// are complete, so that an output never replaces an input or an unrelated file half-way and
// a stopped job leaves nothing half-written under a final name. The work file sits beside
// the final name (the rename stays on one file system), is created exclusively under an
// unpredictable hidden name, and is removed if a second stop signal ends the process at once.
// Depends on: stop_signals.
#pragma once
#include <string>

struct WorkFile {
    std::string path;       // the work file; empty when none is open
    std::string finalPath;  // the name it gets when complete
    int abruptEndSlot = -1; // its registration for removal on an abrupt end
};

// Creates an empty work file for finalPath; false (errno set) when the folder refuses it.
bool createWorkFile(WorkFile* work, const std::string& finalPath);
// Gives the work file its final name, replacing what is there; false (errno set, the work
// file removed) when the rename fails.
bool commitWorkFile(WorkFile* work);
// Removes the work file, if one is open.
void discardWorkFile(WorkFile* work);

// True when both names lead to one file: the same device and inode (hard and symbolic links
// included), or the same path once made absolute and normal.
bool isSameFile(const std::string& first, const std::string& second);
