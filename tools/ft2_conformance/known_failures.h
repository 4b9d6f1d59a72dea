// known_failures.h: the modules the player is known to play otherwise than FastTracker 2,
// each with its reason, and how a run's results compare with that list: the run is as
// expected when exactly those modules fail.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace ft2conformance {

// Module name -> reason. Lines "NAME<TAB>REASON"; empty and '#' lines are skipped. Throws
// std::runtime_error naming the line when a line has no reason or names a module twice.
std::map<std::string, std::string> parseKnownFailures(const std::string& text);

struct ModuleOutcome {
    std::string name;
    bool passed = false;
};

// What differs from the list, one sentence each: a module that fails and is not listed, a
// listed one that passes (fixed: take it off the list), a listed one the run does not know.
std::vector<std::string> unexpectedOutcomes(const std::vector<ModuleOutcome>& outcomes,
                                            const std::map<std::string, std::string>& knownFailures);

} // namespace ft2conformance
