// reference_envelope.cpp: reads a ref/NAME.env file.
#include "tools/ft2_conformance/reference_envelope.h"

#include <sstream>
#include <stdexcept>

namespace ft2conformance {

std::vector<double> parseReferenceEnvelope(const std::string& text)
{
    std::vector<double> envelope;
    std::istringstream in(text);
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream field(line);
        double value = 0;
        if (!(field >> value))
            throw std::runtime_error("envelope line " + std::to_string(lineNumber) + " is not a number");
        envelope.push_back(value);
    }
    if (envelope.empty())
        throw std::runtime_error("the envelope holds no values");
    return envelope;
}

} // namespace ft2conformance
