#include "tools/artwork/numbered_notation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kestrin::artwork {

// Found by the test framework next to the type, so a failure shows the notes.
void PrintTo(const ScoreNote& note, std::ostream* out) {
    *out << "{key " << note.key << ", start " << note.start << ", length " << note.length << "}";
}

namespace {

constexpr int kMiddleC = 60;

TEST(NumberedNotation, ReadsDegreesOctavesLengthsRestsAndHolds) {
    std::string error;
    const std::vector<ScoreNote> notes =
        ReadNumberedNotation("1 2 3 4 | 5 6 7 1' | 5, 6,, 0:2 | 3 - 2 |", kMiddleC, 4, error);
    const std::vector<ScoreNote> expected = {
        {60, 0, 1}, {62, 1, 1}, {64, 2, 1}, {65, 3, 1},  {67, 4, 1},  {69, 5, 1},  {71, 6, 1},
        {72, 7, 1}, {55, 8, 1}, {45, 9, 1}, {-1, 10, 2}, {64, 12, 3}, {62, 15, 1},
    };
    EXPECT_EQ(error, "");
    EXPECT_EQ(notes, expected);
}

TEST(NumberedNotation, HoldCarriesANoteOverTheBarLine) {
    std::string error;
    const std::vector<ScoreNote> notes = ReadNumberedNotation("5,:4 | - - |", kMiddleC, 4, error);
    EXPECT_EQ(notes, (std::vector<ScoreNote>{{55, 0, 8}}));
}

struct FaultCase {
    const char* name;
    const char* text;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class NumberedNotationFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(NumberedNotationFaultTest, FaultyScoreGivesNothingAndSaysWhy) {
    std::string error;
    EXPECT_TRUE(ReadNumberedNotation(GetParam().text, kMiddleC, 4, error).empty());
    EXPECT_NE(error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Scores, NumberedNotationFaultTest,
    ::testing::Values(FaultCase{"BarTooLong", "1 2 3 4 5 |"}, FaultCase{"BarTooShort", "1 2 3 |"},
                      FaultCase{"NoSuchDegree", "8 1 1 1 |"}, FaultCase{"LengthMissing", "1: |"},
                      FaultCase{"LengthNotANumber", "1:x 1 1 1 |"},
                      FaultCase{"ZeroLength", "1:0 1:4 |"}, FaultCase{"HoldFirst", "- 1 1 |"},
                      FaultCase{"NoClosingBarLine", "1:4 | 1:4"}),
    [](const ::testing::TestParamInfo<FaultCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace kestrin::artwork
