// reference_envelope.cpp: reads a ref/NAME.env file.
#include "tools/ft2_conformance/reference_envelope.h"

#include <sstream>
#include <stdexcept>

namespace ft2conformance {

ReferenceEnvelope parseReferenceEnvelope(const std::string& text)
{
    ReferenceEnvelope envelope;
    std::istringstream in(text);
    std::string line;
    const std::string secondsLine = "# seconds ";
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (line.rfind(secondsLine, 0) == 0)
            envelope.seconds = std::stod(line.substr(secondsLine.size()));
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream field(line);
        double value = 0;
        if (!(field >> value))
            throw std::runtime_error("envelope line " + std::to_string(lineNumber) + " is not a number");
        envelope.values.push_back(value);
    }
    if (envelope.seconds <= 0)
        throw std::runtime_error("the envelope does not say its length (# seconds S)");
    return envelope;
}

} // namespace ft2conformance
