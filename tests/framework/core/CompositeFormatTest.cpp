/*
 * Checks the text formatter that fills numbered placeholders: what it accepts, what it rejects
 * with a FormatException, and how typed arguments turn into text.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "framework/core/CompositeFormat.h"

using KelvoGames::CompositeFormat;

namespace {

TEST(CompositeFormatTest, FillsIndexedPlaceholders) {
    const std::vector<std::string> args{"a", "bc"};
    // Doubled braces give one literal brace. A positive width pads on the left, a negative one on
    // the right, and a width below the text's length cuts nothing.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"{0}{1}{0}", "abca"},
        {"{{0}} {0}", "{0} a"},
        {"[{1,4}] [{1,-4}] [{1,1}]", "[  bc] [bc  ] [bc]"},
        {"no placeholders", "no placeholders"},
    };
    for (auto& [format, expected] : cases)
        EXPECT_EQ(CompositeFormat::Format(format, args), expected) << format;
}

TEST(CompositeFormatTest, MalformedFormatsAreReported) {
    const std::vector<std::string> args{"a"};
    // With one argument, index 1 is out of range; format specifiers such as F2 are rejected too.
    for (const char* bad : {"{1}", "{0", "0}", "{x}", "{0:F2}", "{-1}", "{0,}"})
        EXPECT_THROW(CompositeFormat::Format(bad, args), engine::FormatException) << bad;
}

TEST(CompositeFormatTest, ArgumentsBecomeText) {
    EXPECT_EQ(CompositeFormat::FormatArgs("{0} {1} {2} {3} {4}", 1.5f, -3, false, std::string("s"), 0.1),
              "1.5 -3 False s 0.1");
}

}  // namespace
