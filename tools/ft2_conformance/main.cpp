// ft2_conformance: renders each FastTracker 2 test module of a folder (tests.tsv, modules/,
// ref/) with xmrender under the ft2 profile, judges it as the folder's tests.tsv says, and
// holds the results against the list of known failures. Exit 0 when exactly the known
// failures fail, 1 otherwise, 2 on a bad command line, 77 when the folder is absent.
// Usage: ft2_conformance --xmrender PROGRAM --folder DIR --known-failures FILE [--module NAME]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/ft2_conformance/case_list.h"
#include "tools/ft2_conformance/conformance_run.h"
#include "tools/ft2_conformance/known_failures.h"
#include "tools/options/tool_options.h"

using namespace ft2conformance;
namespace fs = std::filesystem;

namespace {

// Parses the command line into Options through a table of handlers, then runs the folder's cases.
// When tests.tsv is absent it skips before touching anything else. Otherwise it reads the known
// failures, makes a temporary work folder for the renders, and judges each selected case of
// tests.tsv with runCase, printing one line per module. It then trims the known-failures list to
// the selected modules and reports, through unexpectedOutcomes, how the results differ from it. An
// error inside one case only fails that case; an error outside the loop, such as an unreadable or
// malformed list, ends the run with status 1.
constexpr int skippedStatus = 77; // CTest's SKIP_RETURN_CODE

struct Options {
    std::string xmrender;
    std::string folder;
    std::string knownFailures;
    std::vector<std::string> modules; // empty: all
    bool help = false;
};

// Each value handler stores its value and returns an empty string, since it has nothing to reject.
std::string applyXmrender(Options& options, const char* value)
{
    options.xmrender = value;
    return "";
}

std::string applyFolder(Options& options, const char* value)
{
    options.folder = value;
    return "";
}

std::string applyKnownFailures(Options& options, const char* value)
{
    options.knownFailures = value;
    return "";
}

// --module may be given more than once; each adds a name.
std::string applyModule(Options& options, const char* value)
{
    options.modules.emplace_back(value);
    return "";
}

std::string applyHelp(Options& options, const char*)
{
    options.help = true;
    return "";
}

// Any bare argument is turned into an error message, which makes the command line bad.
std::string noOperands(Options&, const char* operand)
{
    return std::string("unexpected argument ") + operand;
}

constexpr ToolOption<Options> optionTable[] = {
    {"--xmrender", "--xmrender needs the program", applyXmrender},
    {"--folder", "--folder needs the test folder", applyFolder},
    {"--known-failures", "--known-failures needs the list", applyKnownFailures},
    {"--module", "--module needs a module name", applyModule},
    {"--help", nullptr, applyHelp, true},
};

constexpr const char* usageText =
    "Usage: ft2_conformance --xmrender PROGRAM --folder DIR --known-failures FILE [--module NAME]...\n"
    "Renders each module of DIR/tests.tsv with PROGRAM under the ft2 profile and judges it as the\n"
    "folder's README says; the run passes when exactly the modules of FILE fail.\n";

// The whole file is read as bytes, without newline translation; an unopenable file throws with its
// path.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder for the renders, removed when the run ends.
class WorkFolder {
public:
    WorkFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "ft2_conformance.XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why it gets the string's own buffer.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a work folder under " + fs::temp_directory_path().string());
        path = pattern;
    }
    ~WorkFolder()
    {
        // Errors from removing the folder are ignored, so the destructor cannot throw.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // A copy would remove the same folder a second time.
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    fs::path path;
};

bool selected(const Options& options, const std::string& name)
{
    // With no --module every case is selected; names must match exactly.
    if (options.modules.empty())
        return true;
    for (const std::string& module : options.modules)
        if (module == name)
            return true;
    return false;
}

int run(const Options& options)
{
    const fs::path folder = options.folder;
    // The folder is checked before the known-failures list is read, so a missing folder gives 77
    // even if the list is unreadable.
    if (!fs::exists(folder / "tests.tsv")) {
        std::printf("no FastTracker 2 test folder at %s (tests.tsv): skipped\n", folder.string().c_str());
        return skippedStatus;
    }
    const auto started = std::chrono::steady_clock::now();
    std::map<std::string, std::string> known = parseKnownFailures(readText(options.knownFailures));
    // Lives until run returns, so every render stays on disk through the loop and is removed
    // together at the end.
    const WorkFolder work;
    const RunSettings settings{options.xmrender, folder, work.path};
    std::vector<ModuleOutcome> outcomes;
    int failed = 0;
    for (const ConformanceCase& entry : parseCaseList(readText(folder / "tests.tsv"))) {
        if (!selected(options, entry.name))
            continue;
        Verdict verdict;
        try {
            verdict = runCase(entry, settings);
        } catch (const std::exception& error) {
            // A case that throws becomes a failing verdict, and the remaining cases still run.
            verdict = {false, std::string("could not be judged: ") + error.what()};
        }
        outcomes.push_back({entry.name, verdict.passed});
        failed += verdict.passed ? 0 : 1;
        std::printf("%-4s %-26s %-8s %s\n", verdict.passed ? "pass" : "FAIL", entry.name.c_str(),
                    entry.judgement.c_str(), verdict.detail.c_str());
        // The reason is printed only under a failure, looked up in the list as it stands before
        // trimming.
        if (!verdict.passed && known.count(entry.name))
            std::printf("     known failure: %s\n", known[entry.name].c_str());
    }
    // Without this, list entries for modules left out by --module would be reported as never
    // judged. Listed names that are selected but missing from tests.tsv stay, and are reported.
    if (!options.modules.empty())
        std::erase_if(known, [&](const auto& entry) { return !selected(options, entry.first); });
    const std::vector<std::string> unexpected = unexpectedOutcomes(outcomes, known);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "\nFT2 conformance: %zu modules, %zu act as FastTracker 2, %d do not (%zu known failures), %.1f s\n",
        outcomes.size(), outcomes.size() - static_cast<size_t>(failed), failed, known.size(), seconds);
    for (const std::string& line : unexpected)
        std::printf("unexpected: %s\n", line.c_str());
    return unexpected.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    const std::string error = parseToolOptions(argc, argv, optionTable, noOperands, options);
    // --help wins even when the rest of the command line is bad.
    if (options.help) {
        std::fputs(usageText, stdout);
        return 0;
    }
    // All three of --xmrender, --folder and --known-failures are required; a parse error is
    // reported ahead of a missing option.
    if (!error.empty() || options.xmrender.empty() || options.folder.empty() ||
        options.knownFailures.empty()) {
        std::fprintf(stderr, "ft2_conformance: %s\n%s", error.empty() ? "missing options" : error.c_str(),
                     usageText);
        return 2;
    }
    try {
        return run(options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "ft2_conformance: %s\n", failure.what());
        return 1;
    }
}
