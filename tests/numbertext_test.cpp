// Numbers as text: the caption's format, the conversion of typed fields, the locale's separator.
#include "numbertext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Checks the conversions between doubles and text in both directions: rounding to two significant
// digits, parsing with the exact error messages, and the shortest text that reads back. Where a
// test passes the separator itself, the result does not hang on the process's locale; the Locale
// tests leave it out and so go through LC_NUMERIC, which their fixture sets back. The last test
// joins the two directions, feeding what ShortestText writes to ParseNumber, so a change to either
// one's syntax must be matched in the other.
struct FormatCase {
    double value;
    const char* text;
};

class FormatBoundCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatBoundCases, TwoSignificantDigits) {
    EXPECT_EQ(FormatBound(GetParam().value, ','), GetParam().text) << GetParam().value;
}

// Halves round away from zero: -1.25 gives -1,3 and 0.125 gives 0,13. Rounding comes before the
// choice of form, so 99.7 becomes 100 and is written 1E2, just as 100 is. Zeros left at the end by
// rounding are dropped: 0.000999 rounds to 0.0010 and shows as 0,001. Negative zero loses its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatBoundCases,
    ::testing::Values(FormatCase{0, "0"}, FormatCase{2, "2"}, FormatCase{0.5, "0,5"}, FormatCase{-1.25, "-1,3"},
                      FormatCase{0.001, "0,001"}, FormatCase{99.7, "1E2"}, FormatCase{100, "1E2"},
                      FormatCase{0.00001, "1E-5"}, FormatCase{12345, "1,2E4"},
                      // Fixed down to E = -3, padded with zeros up to E = 2.
                      FormatCase{-0.00099, "-0,00099"}, FormatCase{0.000999, "0,001"}, FormatCase{0.0001, "0,0001"}, FormatCase{0.00009, "9E-5"},
                      FormatCase{20, "20"}, FormatCase{-35.5, "-36"}, FormatCase{0.125, "0,13"},
                      // Only the third of 18 digits decides: 0.995 is 0.994999999999999996 in binary.
                      FormatCase{0.995, "0,99"}, FormatCase{1e100, "1E100"}, FormatCase{-1.5e-10, "-1,5E-10"},
                      FormatCase{-0.0, "0"}, FormatCase{1.7976931348623157e308, "1,8E308"}));

TEST(FormatBound, UsesTheGivenSeparator) {
    EXPECT_EQ(FormatBound(0.5, '.'), "0.5");
    EXPECT_EQ(FormatBound(12345, '.'), "1.2E4");
}

// The expected value, or the message it fails with.
struct ParseCase {
    const char* text;
    std::optional<double> value;
    const char* message;
};

class ParseNumberCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberCases, WithCommaSeparator) {
    const ParseCase& c = GetParam();
    // Asks whether a value is present, not whether it is nonzero, so the rows expecting 0.0 come
    // this way too.
    if (c.value) {
        const double parsed = ParseNumber(c.text, ',');
        EXPECT_EQ(parsed, *c.value) << '"' << c.text << '"';
        // -0.0 == 0.0 holds, so the comparison above cannot tell "-0" from "0"; the sign bit can.
        EXPECT_EQ(std::signbit(parsed), std::signbit(*c.value)) << '"' << c.text << '"';
    } else {
        try {
            ParseNumber(c.text, ',');
            // Without this, text that parses when it should be refused would leave the test green.
            ADD_FAILURE() << '"' << c.text << "\" was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

constexpr const char* Overflow = "Floating point overflow";

// For 1E500 the exponent grows 5, 50, 500 and the text is used up: overflow. In 1E5000 it is 500
// after three digits, so the last 0 is left over and the text is invalid instead. 2E4932 keeps its
// fourth digit because 493 is below 500.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParseNumberCases,
    ::testing::Values(
        ParseCase{"0,5", 0.5, nullptr}, ParseCase{"   12  ", 12.0, nullptr}, ParseCase{"+1", 1.0, nullptr},
        ParseCase{"-0", -0.0, nullptr}, ParseCase{"\t1", std::nullopt, "'\t1' is not a valid floating point value"},
        ParseCase{"1\t", std::nullopt, "'1\t' is not a valid floating point value"},
        ParseCase{"-", std::nullopt, "'-' is not a valid floating point value"},
        ParseCase{"", std::nullopt, "'' is not a valid floating point value"},
        ParseCase{"  ", std::nullopt, "'  ' is not a valid floating point value"},
        // The separator alone counts as a number; digits may stand on either side of it.
        ParseCase{",", 0.0, nullptr}, ParseCase{"-,", -0.0, nullptr}, ParseCase{"5,", 5.0, nullptr},
        ParseCase{",25", 0.25, nullptr}, ParseCase{"0.5", std::nullopt, "'0.5' is not a valid floating point value"},
        ParseCase{"1,2,3", std::nullopt, "'1,2,3' is not a valid floating point value"},
        ParseCase{"1 2", std::nullopt, "'1 2' is not a valid floating point value"},
        ParseCase{"E5", std::nullopt, "'E5' is not a valid floating point value"},
        // An exponent without digits is 0.
        ParseCase{"1E", 1.0, nullptr}, ParseCase{"2e+", 2.0, nullptr}, ParseCase{"1E+5", 1e5, nullptr},
        ParseCase{"1e-3", 1e-3, nullptr}, ParseCase{"1,5E3", 1500.0, nullptr}, ParseCase{",E7", 0.0, nullptr},
        // Exponent digits are taken while the exponent is below 500.
        ParseCase{"1E500", std::nullopt, Overflow}, ParseCase{"1E309", std::nullopt, Overflow},
        ParseCase{"-1E309", std::nullopt, Overflow},
        ParseCase{"1E5000", std::nullopt, "'1E5000' is not a valid floating point value"},
        ParseCase{"1E-5000", std::nullopt, "'1E-5000' is not a valid floating point value"},
        ParseCase{"1E0499", std::nullopt, Overflow},
        // Beyond the extended range.
        ParseCase{"2E4932", std::nullopt, "'2E4932' is not a valid floating point value"},
        // Tiny values become 0 or subnormal when stored, without an error.
        ParseCase{"1E-400", 0.0, nullptr}, ParseCase{"4,9E-324", 4.9406564584124654e-324, nullptr},
        ParseCase{"1,7976931348623157E308", 1.7976931348623157e308, nullptr}));

TEST(TextToExtended, IsCorrectlyRounded) {
    // The L suffix matters: a plain 0.1 would be rounded to double first and differ from the
    // correctly rounded extended value.
    EXPECT_EQ(TextToExtended("0,1", ','), 0.1L);
    EXPECT_EQ(TextToExtended("3,14159265358979323846264338327950288", ','), 3.14159265358979323846264338327950288L);
    EXPECT_EQ(TextToExtended("1E4000", ','), 1E4000L);
    // 2^-1 + 2^-65 lies halfway between two extended values: ties go to even.
    EXPECT_EQ(TextToExtended("0,500000000000000000027105054312137610850186320021748542785644531", ','), 0.5L);
}

// The separator follows the user's locale, read afresh at every use.
class Locale : public ::testing::Test {
protected:
    // setlocale changes the whole process, and TearDown runs even after a failed assertion, so no
    // test hands its locale to the next.
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
    // A failed setlocale returns null and leaves the old locale in place, which would then be the
    // one tested.
    static void Use(const char* name) { ASSERT_NE(std::setlocale(LC_NUMERIC, name), nullptr) << name << " is not installed"; }
};

TEST_F(Locale, ItalianReadsAndWritesWithAComma) {
    Use("it_IT.UTF-8");
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(ParseNumber("0,5"), 0.5);
    EXPECT_THROW(ParseNumber("0.5"), std::runtime_error);
    EXPECT_EQ(FormatBound(0.5), "0,5");
}

TEST_F(Locale, CReadsAndWritesWithAFullStop) {
    Use("C");
    EXPECT_EQ(DecimalSeparator(), '.');
    EXPECT_EQ(ParseNumber("0.5"), 0.5);
    try {
        ParseNumber("0,5");
        ADD_FAILURE() << "a comma was accepted under the C locale";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "'0,5' is not a valid floating point value");
    }
    EXPECT_EQ(FormatBound(0.5), "0.5");
}

TEST_F(Locale, ChangesTakeEffectAtOnce) {
    Use("it_IT.UTF-8");
    EXPECT_EQ(FormatBound(1.5), "1,5");
    // A separator remembered from the first call would still give 1,5 after this switch.
    Use("C");
    EXPECT_EQ(FormatBound(1.5), "1.5");
}

// What the dialog's fields show for a coefficient set by dragging or from a file.
TEST(ShortestText, IsTheShortestTextThatReadsBack) {
    // Unlike with FormatBound, -0.0 keeps its sign, since it must read back as the same double;
    // 0.1 + 0.2 needs 17 digits to be told from 0.3.
    const std::pair<double, const char*> cases[] = {
        {0.5, "0,5"}, {-1.25, "-1,25"}, {0.1, "0,1"}, {1e-5, "1E-5"}, {1e300, "1E300"},
        {0.1 + 0.2, "0,30000000000000004"}, {-0.0, "-0"}, {2, "2"}, {123456789, "123456789"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ShortestText(value, ','), text);
        std::string withPoint = text;
        std::replace(withPoint.begin(), withPoint.end(), ',', '.');
        EXPECT_EQ(ShortestText(value, '.'), withPoint);
    }
}

TEST(ShortestText, ReadsBackBitForBitAcrossTheDoubles) {
    std::mt19937_64 random(7);
    for (int n = 0; n < 20000; ++n) {
        // Random bits rather than random numbers, so that every exponent is as likely as another,
        // subnormals included; the fixed seed repeats the same values in each run.
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        const std::string text = ShortestText(value, ',');
        const double back = ParseNumber(text, ',');
        // Compares bytes, since == would let 0.0 pass for -0.0.
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    }
}

}  // namespace
