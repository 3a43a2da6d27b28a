#include "calc/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace stavrex {
namespace {

struct FormatCase {
    double value;
    const char* pattern;
    char sep;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " \"" << c.pattern << "\" '" << c.sep << "'"; }

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, FormatsAsTheLabelsShowIt) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.pattern, c.sep), c.expected) << c.value << " with \"" << c.pattern << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatNumberTest,
    ::testing::Values(
        // "0": whole numbers, half away from zero, the stored value kept whole
        FormatCase{0.0, "0", '.', "0"}, FormatCase{2.5f, "0", '.', "3"}, FormatCase{-2.5f, "0", '.', "-3"},
        FormatCase{2.6f, "0", '.', "3"}, FormatCase{135.0f, "0", '.', "135"}, FormatCase{6400.0f, "0", '.', "6400"},
        FormatCase{0.4f, "0", '.', "0"}, FormatCase{-0.4f, "0", '.', "0"},
        // "00": at least two digits
        FormatCase{5.0f, "00", '.', "05"}, FormatCase{330.0f, "00", '.', "330"}, FormatCase{0.0, "00", '.', "00"},
        FormatCase{-5.0f, "00", '.', "-05"}, FormatCase{9.5f, "00", '.', "10"},
        // "0.0": a Single is taken as its seven-digit decimal before rounding
        FormatCase{38.97f, "0.0", '.', "39.0"}, FormatCase{25.98f, "0.0", '.', "26.0"},
        FormatCase{0.25f, "0.0", '.', "0.3"}, FormatCase{-0.25f, "0.0", '.', "-0.3"},
        FormatCase{0.35f, "0.0", '.', "0.4"}, FormatCase{1.2f, "0.0", ',', "1,2"},
        // "0.00" and "0.00 "
        FormatCase{2.675f, "0.00", '.', "2.68"}, FormatCase{0.005f, "0.00", '.', "0.01"},
        FormatCase{-0.005f, "0.00", '.', "-0.01"}, FormatCase{0.004999f, "0.00", '.', "0.00"},
        FormatCase{-0.004f, "0.00", '.', "0.00"}, FormatCase{9.995f, "0.00", '.', "10.00"},
        FormatCase{-9.995f, "0.00", '.', "-10.00"}, FormatCase{99.999f, "0.00", '.', "100.00"},
        FormatCase{1.0f, "0.00", '.', "1.00"}, FormatCase{2.5f, "0.00", ',', "2,50"},
        FormatCase{12.5714f, "0.00 ", '.', "12.57 "}, FormatCase{0.0, "0.00 ", ',', "0,00 "},
        FormatCase{4.27f, "0.00 ", '.', "4.27 "}, FormatCase{1e-30, "0.00", '.', "0.00"},
        // "0.00E+00"
        FormatCase{18452812.5f, "0.00E+00", '.', "1.85E+07"}, FormatCase{8201250.0f, "0.00E+00", '.', "8.20E+06"},
        FormatCase{273375.0f, "0.00E+00", '.', "2.73E+05"}, FormatCase{182250.0f, "0.00E+00", ',', "1,82E+05"},
        FormatCase{0.0, "0.00E+00", '.', "0.00E+00"}, FormatCase{9995.0f, "0.00E+00", '.', "1.00E+04"},
        FormatCase{0.00123f, "0.00E+00", '.', "1.23E-03"}, FormatCase{-18452812.5f, "0.00E+00", '.', "-1.85E+07"},
        FormatCase{1.0, "0.00E+00", '.', "1.00E+00"}, FormatCase{1e100, "0.00E+00", '.', "1.00E+100"},
        FormatCase{11304.0f, "0.00E+00", '.', "1.13E+04"},
        // doubles that are not Singles are taken with fifteen digits
        FormatCase{0.125000000001, "0.00", '.', "0.13"}));

TEST(FormatNumber, NonFiniteValuesAreNamed) {
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "0.00"), "NaN");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "0.00 "), "-Inf ");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), "0.00E+00"), "Inf");
}

TEST(FormatNumber, RefusesPatternsItDoesNotKnow) {
    EXPECT_THROW(FormatNumber(1.0, ""), std::invalid_argument);
    EXPECT_THROW(FormatNumber(1.0, "#.##"), std::invalid_argument);
    EXPECT_THROW(FormatNumber(1.0, "0.00E+"), std::invalid_argument);
}

TEST(FormatShortest, SevenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float v;
        char sep;
        const char* expected;
    };
    const Case cases[] = {
        {1.0f, '.', "1"},
        {1.1f, '.', "1.1"},
        {1.25f, '.', "1.25"},
        {1.2f, '.', "1.2"},
        {0.1f + 0.2f, '.', "0.3"},
        {1.1f, ',', "1,1"},
        {0.0f, '.', "0"},
        {-2.5f, '.', "-2.5"},
        {1234567.0f, '.', "1234567"},
        {1000000.0f, '.', "1000000"},
        {12345678.0f, '.', "1.234568E+07"},
        {0.0001f, '.', "0.0001"},
        {0.00001f, '.', "0.00001"},
        {0.000001f, '.', "1E-06"},
        {1.3f, '.', "1.3"},
        {1.25f, ',', "1,25"},
        {3.4028235e38f, '.', "3.402823E+38"},
        {100.0f, '.', "100"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatShortest(c.v, c.sep), c.expected) << c.v;
    EXPECT_EQ(FormatShortest(std::nanf("")), "NaN");
}

// The digits of every number format over a sweep of values: Singles of every
// exponent and many mantissas (halfway cases among them), doubles from elsewhere,
// whole numbers, and the shortest texts. Returns the FNV-1a hash of all texts, one
// after another with a separator, and counts them in `texts`.
inline std::uint64_t formatSweepHash(std::size_t& texts) {
    static const char* const patterns[] = {"0",    "00",       "0.0",     "0.00",       "0.000",   "0.00 ",
                                           "0.0 ", "0.00E+00", "0.0E-00", "0.000E+000", "000.0000"};
    std::uint64_t hash = 1469598103934665603ull;
    texts = 0;
    auto add = [&](const std::string& s) {
        for (const char c : s) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        hash = (hash ^ 0x1fu) * 1099511628211ull;
        ++texts;
    };
    std::uint32_t x = 2463534242u;  // xorshift32: the same values on every machine
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    std::vector<double> values;
    for (int i = 0; i < 40000; ++i) {
        std::uint32_t bits = next();
        if ((bits & 0x7f800000u) == 0x7f800000u) continue;  // Inf and NaN are named, not formatted
        float f;
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
        // Values of the size the window shows, and decimals typed by a user (x.xx5).
        values.push_back(static_cast<float>((next() % 2000000) / 1000.0 - 1000.0));
        values.push_back(static_cast<float>((next() % 200000) / 1000.0 + 0.0005));
        // Doubles that are not Singles.
        values.push_back((static_cast<double>(next()) / 4294967296.0 - 0.5) * std::pow(10.0, int(next() % 40) - 20));
        values.push_back(static_cast<double>(next() % 100000) / 100.0 + 0.005);
    }
    for (const double v : values) {
        for (const char* p : patterns) add(FormatNumber(v, p, (texts & 1) ? ',' : '.'));
        const float f = static_cast<float>(v);
        add(FormatShortest(f));
        add(FormatShortest(f, '.', 1 + static_cast<int>(texts % 9)));
    }
    return hash;
}

// The texts of the sweep as the formatter wrote them when its digits came from
// printf's "%.*e" (the hash of that version's output): any byte that changes fails.
TEST(FormatNumber, SweepGivesTheBytesOfThePrintfDigits) {
    std::size_t texts = 0;
    EXPECT_EQ(formatSweepHash(texts), 0x1b67eb26c635c7baull);
    EXPECT_EQ(texts, 2588430u);
}

// With as many decimals as the value has significant digits, the mantissa is printf's
// own: seven digits of a Single, fifteen of a double.
TEST(FormatNumber, MantissaDigitsAreThoseOfPrintf) {
    std::uint32_t x = 88172645u;
    char expected[64];
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        if ((x & 0x7f800000u) == 0x7f800000u || (x & 0x7fffffffu) == 0) continue;
        float f;
        std::memcpy(&f, &x, sizeof f);
        std::snprintf(expected, sizeof expected, "%.6E", static_cast<double>(f));
        ASSERT_EQ(FormatNumber(f, "0.000000E+00"), expected) << f;
        const double d = static_cast<double>(f) * (1.0 + 1e-9);
        std::snprintf(expected, sizeof expected, "%.14E", d);
        ASSERT_EQ(FormatNumber(d, "0.00000000000000E+00"), expected) << d;
    }
}

}  // namespace
}  // namespace stavrex
