// text_format.h: printf-style formatting into a std::string, for the verdicts' figures.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <string>

namespace ft2conformance {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline std::string
formatText(const char* format, ...)
{
    char buffer[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

} // namespace ft2conformance
