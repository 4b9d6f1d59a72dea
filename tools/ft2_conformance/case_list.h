// case_list.h: the FastTracker 2 test modules and how each is judged, read from the folder's
// tests.tsv (module, judgement, options such as seconds=6.87 or seg=0.6-2.2:3.1-4.6, text).
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ft2conformance {

struct ConformanceCase {
    std::string name;                           // the module's file name without .xm
    std::string module;                         // its path in the folder, without .xm
    std::string judgement;                      // lr, silent, panlaw, ...
    std::map<std::string, std::string> options; // key=value pairs of the options column
    std::string behaviour;                      // what FastTracker 2 does, in a few words

    // The option as a number, or fallback when it is absent.
    double number(const std::string& key, double fallback) const;
    // The option's text, or empty.
    std::string text(const std::string& key) const;
};

// The cases of a tests.tsv text: one a line, tab-separated, '#' lines are comments. Throws
// std::runtime_error naming the line when a line has fewer than two columns or an option
// is not key=value.
std::vector<ConformanceCase> parseCaseList(const std::string& text);

// "a-b:c-d" as [(a, b), (c, d)]; throws std::runtime_error when it is not that.
std::vector<std::pair<double, double>> parseRanges(const std::string& text);

} // namespace ft2conformance
