// conformance_run.h: one test module from render to verdict. The module is rendered by the
// xmrender program under the ft2 profile (a WAV, or a tick trace for the song's course),
// with FT2's recording silenced where it is judged against it, then judged as tests.tsv says.
#pragma once
#include <filesystem>
#include <string>

#include "tools/ft2_conformance/case_list.h"
#include "tools/ft2_conformance/judgements.h"

namespace ft2conformance {

struct RunSettings {
    std::string xmrender;             // the program
    std::filesystem::path folder;     // the test folder: tests.tsv, modules/, ref/
    std::filesystem::path workFolder; // renders and silenced copies go here
};

// Throws std::runtime_error when the case cannot be judged: an unknown judgement, a missing
// option or file, a render that failed.
Verdict runCase(const ConformanceCase& entry, const RunSettings& settings);

} // namespace ft2conformance
