/*
 * Checks which string a text reveal shows at a given progress from 0 to 1, first by composing it
 * directly and then through a tween that moves the progress with time. Lengths are counted in
 * visible characters, so a progress of k / EndLength stands for k typed characters in the direct
 * checks. The last test needs the fixture because it goes through the shared tween library, while
 * the others use a TextReveal alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TextReveal.h"
#include "engine/tween/Tween.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

std::string At(TextReveal& reveal, float progress) {
    // Compose writes into the caller's string; a fresh one for each call keeps an earlier result
    // out of the next check.
    std::string out;
    reveal.Compose(progress, out);
    return out;
}

TEST(TextRevealTest, TypesTheEndTextOverTheShrinkingOldOne) {
    TextReveal fromEmpty("", "Hello", false, ScrambleMode::None, "");
    EXPECT_EQ(At(fromEmpty, 0), "");
    EXPECT_EQ(At(fromEmpty, 0.4f), "He");
    EXPECT_EQ(At(fromEmpty, 1), "Hello");

    TextReveal over("abcdefghij", "XYZ", false, ScrambleMode::None, "");
    EXPECT_EQ(At(over, 0), "abcdefghij");
    // One of three typed; the old text's remaining nine shrink by a third.
    EXPECT_EQ(At(over, 1.0f / 3), "Xbcdefg");
    EXPECT_EQ(At(over, 1), "XYZ");
}

TEST(TextRevealTest, RichTextTagsTakeNoTimeAndStayWhole) {
    TextReveal reveal("", "<color=#ff0000>Red</color> <b>go</b>", true, ScrambleMode::None, "");
    // "Red go" is six characters. An opening tag appears with the first character after it, and a
    // closing tag as soon as the last character before it is typed.
    EXPECT_EQ(reveal.EndLength(), 6);
    EXPECT_EQ(At(reveal, 1.0f / 6), "<color=#ff0000>R");
    EXPECT_EQ(At(reveal, 0.5f), "<color=#ff0000>Red</color>");
    EXPECT_EQ(At(reveal, 5.0f / 6), "<color=#ff0000>Red</color> <b>g");
    EXPECT_EQ(At(reveal, 1), "<color=#ff0000>Red</color> <b>go</b>");

    TextReveal plain("", "<b>ab</b>", false, ScrambleMode::None, "");
    // Two letters plus seven characters of tags.
    EXPECT_EQ(plain.EndLength(), 9) << "without rich text a tag is just characters";
    TextReveal lone("", "a < b", true, ScrambleMode::None, "");
    EXPECT_EQ(lone.EndLength(), 5) << "a '<' that opens no tag counts";
}

TEST(TextRevealTest, ScrambledTailUsesTheModesCharacters) {
    struct Row {
        ScrambleMode mode;
        std::string custom;
        std::string allowed;
    };
    const std::vector<Row> rows = {
        {ScrambleMode::Uppercase, "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {ScrambleMode::Lowercase, "", "abcdefghijklmnopqrstuvwxyz"},
        {ScrambleMode::Numerals, "", "0123456789"},
        {ScrambleMode::All, "", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"},
        {ScrambleMode::Custom, "#*", "#*"},
    };
    for (const Row& row : rows) {
        TextReveal reveal("old", "<i>twelve chars</i>", true, row.mode, row.custom);
        // The typed part is the opening tag and "twe". The tail is nine characters exactly, so
        // neither the closing tag nor the old text is in it.
        std::string s = At(reveal, 0.25f);  // 3 of 12 typed, 9 scrambled
        ASSERT_EQ(s.substr(0, 6), "<i>twe") << int(row.mode);
        const std::string tail = s.substr(6);
        EXPECT_EQ(tail.size(), 9u);
        EXPECT_EQ(tail.find_first_not_of(row.allowed), std::string::npos) << tail;
        EXPECT_EQ(At(reveal, 1), "<i>twelve chars</i>");
    }
    TextReveal noChars("", "abc", false, ScrambleMode::Custom, "");
    EXPECT_EQ(At(noChars, 1.0f / 3), "a") << "custom with no characters scrambles nothing";
}

TEST(TextRevealTest, MultiByteCharactersAreNeverCut) {
    // The text is ten bytes long but seven characters: the second takes two bytes and the last
    // three. Two sevenths must therefore yield three whole bytes.
    TextReveal reveal("", "h\xC3\xA9llo \xE2\x82\xAC", false, ScrambleMode::None, "");  // "héllo €"
    EXPECT_EQ(reveal.EndLength(), 7);
    EXPECT_EQ(At(reveal, 2.0f / 7), "h\xC3\xA9");
    EXPECT_EQ(At(reveal, 1), "h\xC3\xA9llo \xE2\x82\xAC");
}

class TextTweenTest : public testing_support::HeadlessFixture {};

TEST_F(TextTweenTest, TextTweenRevealsFromTheCurrentTextAndCanBeSpeedBased) {
    std::string text = "";
    // Records each setter call, so the check also proves that the setter ran once per update.
    std::vector<std::string> shown;
    Tween::ToText([&] { return text; },
                  [&](const std::string& s) {
                      text = s;
                      shown.push_back(s);
                  },
                  "abcd", 1)
        .SetEase(Ease::Linear);
    for (int i = 0; i < 4; ++i) Tween::ManualUpdate(0.25f, 0.25f);
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "ab", "abc", "abcd"}));

    // Characters per second.
    Tween t = Tween::ToText([&] { return std::string(); }, [&](const std::string& s) { text = s; }, "12345678", 4)
                  .SetSpeedBased()
                  .SetEase(Ease::Linear);
    // Eight characters at four per second take 2 s, so half are shown after 1 s, and Duration
    // reports 2 instead of the 4 passed in.
    Tween::ManualUpdate(1, 1);
    EXPECT_EQ(text, "1234");
    EXPECT_FLOAT_EQ(t.Duration(), 2);
}

}  // namespace
