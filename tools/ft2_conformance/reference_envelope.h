// reference_envelope.h: the folder's ref/NAME.env files: a passing player's 50 ms RMS
// envelope, one value a line, after comment lines of which "# seconds S" gives the length
// it was rendered for.
#pragma once
#include <string>
#include <vector>

namespace ft2conformance {

struct ReferenceEnvelope {
    double seconds = 0;
    std::vector<double> values;
};

// Throws std::runtime_error when a line is not a number or the length is missing.
ReferenceEnvelope parseReferenceEnvelope(const std::string& text);

} // namespace ft2conformance
