/*
 * Covers filling numbered placeholders with arguments of mixed types, including width, number
 * pattern and doubled braces. The three tests go from ordinary texts through alignment and escapes
 * to malformed placeholders, which stay in the output as written instead of failing. Patterns
 * after the colon give the same results as a numeric format would, but apply to numbers only.
 */
#include "engine/text/text_format.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(FormatText, PlaceholdersOfTheStringTables) {
    EXPECT_EQ(FormatText("{0}MS", -25), "-25MS");
    EXPECT_EQ(FormatText("+{0}%", 15), "+15%");
    EXPECT_EQ(FormatText("{0} / {1}", 3, 10), "3 / 10");
    // Arguments are picked by index, not by position, so a translation may reorder them.
    EXPECT_EQ(FormatText("{1}개 중 {0}개 구매", 1, 5), "5개 중 1개 구매");
    EXPECT_EQ(FormatText("Ready in {0:00}:{1:00}", 4, 5), "Ready in 04:05");
    EXPECT_EQ(FormatText("Ready in {0}:{1:00}:{2:00}", 12, 0, 59), "Ready in 12:00:59");
    EXPECT_EQ(FormatText("The server is under maintenance from {0:00}:{1:00} to {2:00}:{3:00}.", 23, 30, 2, 0),
              "The server is under maintenance from 23:30 to 02:00.");
    EXPECT_EQ(FormatText("{0}{1}_a", std::string("https://host/Android/Patch/"), "S0001"),
              "https://host/Android/Patch/S0001_a");
    EXPECT_EQ(FormatText("{0}\t{1}\t{2}\t{3}", "a.bin", 3, 1024, ""), "a.bin\t3\t1024\t");
    // The inner call fixes the decimals, 1.5 to "1.50"; the outer one inserts that as finished
    // text.
    EXPECT_EQ(FormatText("{0} MB", FormatText("{0:0.00}", 1536.0 / 1024)), "1.50 MB");
    EXPECT_EQ(FormatText("{0}%", 98.5f), "98.5%");
    EXPECT_EQ(FormatText("Score {0:###,##0}, accuracy {1:00.00}%", 1234567, 98.765), "Score 1,234,567, accuracy 98.77%");
    EXPECT_EQ(FormatText("ingame_combo_number_{0}", 7), "ingame_combo_number_7");
    EXPECT_EQ(FormatText("{0}{0}{0}", "ab"), "ababab");
    EXPECT_EQ(FormatText("no placeholders"), "no placeholders");
    // A char prints as a character, an unsigned char as its number, and a bool as a word.
    EXPECT_EQ(FormatText("{0}{1}{2}", 'x', true, static_cast<unsigned char>(200)), "xTrue200");
}

TEST(FormatText, WidthsAndBraces) {
    EXPECT_EQ(FormatText("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(FormatText("[{0,-5}]", 42), "[42   ]");
    // The pattern comes first, the width second: 2.25 becomes "2.3", then three spaces fill it to
    // six.
    EXPECT_EQ(FormatText("[{0,6:0.0}]", 2.25), "[   2.3]");
    EXPECT_EQ(FormatText("[{0,4}]", "가나"), "[  가나]");  // characters, not bytes
    // The width is a minimum; longer text is not cut.
    EXPECT_EQ(FormatText("[{0,1}]", "long"), "[long]");
    EXPECT_EQ(FormatText("{{0}} is {0}", 1), "{0} is 1");
    EXPECT_EQ(FormatText("a }} b", 1), "a } b");
    EXPECT_EQ(FormatText("{0:00}", "text"), "text");  // a text ignores a numeric pattern
}

TEST(FormatText, WhatDoesNotReadStaysVisible) {
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"{1} of {0}", "{1} of 7"},      // no second argument
        {"{x}", "{x}"},                 // not an index
        {"{-1}", "{-1}"},
        {"{}", "{}"},
        {"{0,x}", "{0,x}"},             // not a width
        {"open {0", "open {0"},         // never closed
        {"{ {0}", "{ 7"},               // a brace opened again before it closed
        {"lone } brace", "lone } brace"},
        {"{0:00", "{0:00"},
        {"{ 0 }", "7"},                 // spaces around the index are allowed
    };
    // Each pattern gets the single argument 7, so index 0 is the only one that can be filled.
    for (const auto& c : cases) EXPECT_EQ(FormatText(c.pattern, 7), c.text) << c.pattern;
    // With no arguments at all, even {0} stays as it is.
    EXPECT_EQ(FormatText("{0} and {1}"), "{0} and {1}");
}

}  // namespace
}  // namespace engine
