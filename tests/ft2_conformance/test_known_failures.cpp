// Tests of tools/ft2_conformance/known_failures.cpp: the list and a run held against it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/ft2_conformance/known_failures.h"

using namespace ft2conformance;

TEST(KnownFailures, ReadsNamesAndReasons)
{
    // Each line is a module name, a tab and a reason. Lines starting with "#" and blank lines are
    // skipped, and the reason loses its leading spaces and any trailing carriage return.
    const auto known = parseKnownFailures("# module\treason\n\nkey_off\tK00 beside a volume cuts the note\r\n"
                                          "NoteLimit\t  a note past A#9 plays B-9\n");
    ASSERT_EQ(known.size(), 2u);
    EXPECT_EQ(known.at("key_off"), "K00 beside a volume cuts the note");
    EXPECT_EQ(known.at("NoteLimit"), "a note past A#9 plays B-9");
}

TEST(KnownFailures, RefusesLinesWithoutAReasonAndNamesListedTwice)
{
    // A missing or empty reason, an empty name, and a name listed twice each throw.
    for (const char* bad : {"key_off\n", "key_off\t\n", "\treason\n", "a\tone\na\ttwo\n"})
        EXPECT_THROW(parseKnownFailures(bad), std::runtime_error) << bad;
}

TEST(KnownFailures, ARunIsAsExpectedWhenExactlyTheListedModulesFail)
{
    const std::map<std::string, std::string> known{{"b", "reason"}};
    struct Case {
        std::vector<ModuleOutcome> outcomes;
        std::vector<std::string> unexpected;
    };
    const Case cases[] = {
        {{{"a", true}, {"b", false}}, {}},
        {{{"a", false}, {"b", false}}, {"a fails and is not a known failure"}},
        {{{"a", true}, {"b", true}}, {"b passes now: take it off the known failures"}},
        {{{"a", true}}, {"b is a known failure but no module of that name was judged"}},
    };
    // Each unexpected outcome produces one message. This covers a failing module that is not
    // listed, a listed module that now passes, and a listed name that no outcome reports; the only
    // listed failure actually failing gives no message.
    for (const Case& c : cases)
        EXPECT_EQ(unexpectedOutcomes(c.outcomes, known), c.unexpected);
}
