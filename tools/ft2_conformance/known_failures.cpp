// known_failures.cpp: reads the list of known failures and holds a run against it.
#include "tools/ft2_conformance/known_failures.h"

#include <set>
#include <sstream>
#include <stdexcept>

namespace ft2conformance {

// Reads the known-failures text into a map from module name to reason, and compares a run's
// outcomes with that map. Parsing strips a trailing carriage return, so CRLF files work, and skips
// blank and '#' lines. It splits each remaining line at its first tab, and the reason starts at
// the first character after the tab that is not a space or tab. unexpectedOutcomes lists, in the
// outcomes' order, failures that are not listed and listed modules that pass. It then lists, in
// the map's name order, listed modules the run never judged.
std::map<std::string, std::string> parseKnownFailures(const std::string& text)
{
    std::map<std::string, std::string> known;
    std::istringstream in(text);
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t tab = line.find('\t');
        const std::string where = "known failures line " + std::to_string(lineNumber);
        // A tab in the first column means an empty module name; a reason made only of spaces and
        // tabs counts as missing.
        if (tab == 0 || tab == std::string::npos || line.find_first_not_of(" \t", tab) == std::string::npos)
            throw std::runtime_error(where + ": needs a module, a tab and the reason");
        if (!known.emplace(line.substr(0, tab), line.substr(line.find_first_not_of(" \t", tab))).second)
            throw std::runtime_error(where + ": " + line.substr(0, tab) + " is listed twice");
    }
    return known;
}

std::vector<std::string> unexpectedOutcomes(const std::vector<ModuleOutcome>& outcomes,
                                            const std::map<std::string, std::string>& knownFailures)
{
    std::vector<std::string> unexpected;
    // Names the run judged, used afterwards to find list entries with no module behind them.
    std::set<std::string> seen;
    for (const ModuleOutcome& outcome : outcomes) {
        seen.insert(outcome.name);
        const bool listed = knownFailures.count(outcome.name) != 0;
        if (!outcome.passed && !listed)
            unexpected.push_back(outcome.name + " fails and is not a known failure");
        if (outcome.passed && listed)
            unexpected.push_back(outcome.name + " passes now: take it off the known failures");
    }
    for (const auto& [name, reason] : knownFailures)
        if (!seen.count(name))
            unexpected.push_back(name + " is a known failure but no module of that name was judged");
    return unexpected;
}

} // namespace ft2conformance
