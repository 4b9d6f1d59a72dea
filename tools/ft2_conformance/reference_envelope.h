// reference_envelope.h: the folder's ref/NAME.env files: a passing player's 50 ms RMS
// envelope of the song played once, one value a line, after '#' comment lines.
#pragma once
#include <string>
#include <vector>

namespace ft2conformance {

// Throws std::runtime_error naming a line that is not a number, or when there are none.
std::vector<double> parseReferenceEnvelope(const std::string& text);

} // namespace ft2conformance
