// tool_options.h: the tools' command lines as tables, in the shape of the program's own
// (app/command_line.cpp). Each row names an option, says whether it takes a value (the next
// argument, whatever it looks like) and applies it to the tool's settings. Every other
// argument is an operand, as are "-" and everything after "--". The first bad argument ends
// the parse with a one-line error; a row that ends the parse (--help, --version) leaves what
// follows unread.
#pragma once
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

template <typename Settings> struct ToolOption {
    const char* name;
    const char* missingValue; // the error when the value is missing; nullptr: it takes none
    std::string (*apply)(Settings& settings, const char* value); // an error, or empty when taken
    bool endsParse = false;
};

// Takes one operand; an error, or empty when taken.
template <typename Settings> using ApplyOperand = std::string (*)(Settings& settings, const char* operand);

// Applies the arguments in order; the first error, or empty when all were taken.
template <typename Settings, size_t rows>
std::string parseToolOptions(int argc, const char* const* argv, const ToolOption<Settings> (&table)[rows],
                             ApplyOperand<Settings> operand, Settings& settings)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        std::string error;
        if (optionsEnded || argument[0] != '-' || std::strcmp(argument, "-") == 0) {
            error = operand(settings, argument);
        } else if (std::strcmp(argument, "--") == 0) {
            optionsEnded = true;
            continue;
        } else {
            const ToolOption<Settings>* option = nullptr;
            for (const ToolOption<Settings>& row : table)
                option = !option && std::strcmp(row.name, argument) == 0 ? &row : option;
            if (!option)
                return std::string("unknown option ") + argument;
            if (option->missingValue && i + 1 >= argc)
                return option->missingValue;
            error = option->apply(settings, option->missingValue ? argv[++i] : nullptr);
            if (error.empty() && option->endsParse)
                return "";
        }
        if (!error.empty())
            return error;
    }
    return "";
}

// The whole number that is all of text, within int; false when there is none.
inline bool parseWholeNumber(const char* text, int* number)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX)
        return false;
    *number = static_cast<int>(value);
    return true;
}
