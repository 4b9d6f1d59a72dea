// case_list.cpp: reads tests.tsv.
#include "tools/ft2_conformance/case_list.h"

#include <sstream>
#include <stdexcept>

namespace ft2conformance {

namespace {

// Empty text gives no parts and a trailing separator adds no empty part, while two separators in a
// row do give one: "a\t\tb" is "a", "", "b".
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

double toNumber(const std::string& text)
{
    size_t used = 0;
    // stod throws when no number starts the text, and the length check below also rejects trailing
    // text, so "6.87s" fails while "6.87" passes.
    const double value = std::stod(text, &used);
    if (used != text.size())
        throw std::invalid_argument(text);
    return value;
}

std::map<std::string, std::string> parseOptions(const std::string& column, int lineNumber)
{
    std::map<std::string, std::string> options;
    // An empty column or "-" means no options.
    if (column.empty() || column == "-")
        return options;
    for (const std::string& option : split(column, ',')) {
        const size_t equals = option.find('=');
        // A part without '=' or with an empty key is refused; an empty value is kept, and a
        // repeated key keeps its last value.
        if (equals == std::string::npos || equals == 0)
            throw std::runtime_error("tests.tsv line " + std::to_string(lineNumber) + ": option \"" + option +
                                     "\" is not key=value");
        options[option.substr(0, equals)] = option.substr(equals + 1);
    }
    return options;
}

} // namespace

double ConformanceCase::number(const std::string& key, double fallback) const
{
    const auto found = options.find(key);
    if (found == options.end())
        return fallback;
    try {
        return toNumber(found->second);
    } catch (const std::exception&) {
        throw std::runtime_error(name + ": option " + key + "=" + found->second + " is not a number");
    }
}

std::string ConformanceCase::text(const std::string& key) const
{
    const auto found = options.find(key);
    return found == options.end() ? std::string() : found->second;
}

std::vector<ConformanceCase> parseCaseList(const std::string& text)
{
    std::vector<ConformanceCase> cases;
    std::istringstream in(text);
    std::string line;
    // lineNumber counts every line, blank and comment lines included, so messages point at the
    // file's real line.
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        // Drops the carriage return of CRLF files so that it does not end up in the last column.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> columns = split(line, '\t');
        if (columns.size() < 2)
            throw std::runtime_error("tests.tsv line " + std::to_string(lineNumber) +
                                     ": needs a module and a judgement");
        ConformanceCase entry;
        entry.module = columns[0];
        // With no '/', find_last_of gives npos and npos + 1 wraps to 0, so the whole module path
        // becomes the name.
        entry.name = entry.module.substr(entry.module.find_last_of('/') + 1);
        entry.judgement = columns[1];
        entry.options = parseOptions(columns.size() > 2 ? columns[2] : "", lineNumber);
        // Columns past the fourth are ignored.
        entry.behaviour = columns.size() > 3 ? columns[3] : "";
        cases.push_back(std::move(entry));
    }
    return cases;
}

std::vector<std::pair<double, double>> parseRanges(const std::string& text)
{
    std::vector<std::pair<double, double>> ranges;
    for (const std::string& range : split(text, ':')) {
        // The search starts at 1 so that a minus sign leading the first number is not taken for
        // the separator: "-1-2" gives (-1, 2) and "1--2" gives (1, -2).
        const size_t dash = range.find('-', 1);
        try {
            if (dash == std::string::npos)
                throw std::invalid_argument(range);
            ranges.emplace_back(toNumber(range.substr(0, dash)), toNumber(range.substr(dash + 1)));
        } catch (const std::exception&) {
            throw std::runtime_error("\"" + text + "\" is not a list of ranges a-b:c-d");
        }
    }
    // Empty text splits into no parts, so it ends here.
    if (ranges.empty())
        throw std::runtime_error("an empty list of ranges");
    return ranges;
}

} // namespace ft2conformance
