#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "files/number_reading.h"

namespace stavrex {
namespace {

struct Case {
    const char* text;
    float expected;
};

TEST(ReadNumber, ReadsTheLeadingNumber) {
    const Case cases[] = {
        {" 2,5", 2.5f},
        {"2.5", 2.5f},
        {"   2.5", 2.5f},
        {"12abc", 12.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"   ", 0.0f},
        {"1 2", 12.0f},
        {"1\t2\n3", 123.0f},
        {"1,234.5", 1.234f},  // the comma is the first point, reading stops at the second
        {"1.2.3", 1.2f},
        {"-5", -5.0f},
        {"- 5", -5.0f},
        {"+7", 7.0f},
        {"--5", 0.0f},
        {"1E3", 1000.0f},
        {"1D3", 1000.0f},
        {"1e3", 1000.0f},
        {"2.5E-1", 0.25f},
        {"2,5D+2", 250.0f},
        {"1 E 3", 1000.0f},
        {"1E", 1.0f},
        {"1E+", 1.0f},
        {"1Ex", 1.0f},
        {"E3", 0.0f},
        {".5", 0.5f},
        {",5", 0.5f},
        {"5.", 5.0f},
        {".", 0.0f},
        {"-", 0.0f},
        {"0.000", 0.0f},
        {"007", 7.0f},
        {"&H1F", 31.0f},
        {"&h1f", 31.0f},
        {"&HFF zz", 255.0f},
        {"&O17", 15.0f},
        {"&o78", 7.0f},  // 8 is no octal digit
        {"&H", 0.0f},
        {"&X12", 0.0f},
        {" &H10", 16.0f},
        {"3.4E38", 3.4e38f},
        {"1E-50", 0.0f},
        {"1E-400", 0.0f},
        {"0.1", 0.1f},
        {"1.3", 1.3f},
        {"12345678901234567890", 12345678901234567890.0f},
        {"0.00000000000000000000000000000000000000000000001", 0.0f},
        {"\xC3\xB8"
         "5",
         0.0f},  // a letter outside ASCII first
        {"5\xC3\xB8", 5.0f},
        {"1\r2", 1.0f},  // a carriage return is not skipped
    };
    for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.text), c.expected) << "text: \"" << c.text << '"';
}

TEST(ReadNumber, NarrowsFromDouble) {
    // 0.1 formed in double and narrowed equals the float nearest to 0.1.
    EXPECT_EQ(ReadNumber("0.1"), static_cast<float>(0.1));
    // A long mantissa keeps all the precision a double gives before narrowing.
    EXPECT_EQ(ReadNumber("3.14159265358979323846264338327950288"), static_cast<float>(3.14159265358979323846));
    EXPECT_EQ(ReadNumber("3.4028235E38"), FLT_MAX);
    EXPECT_EQ(ReadNumber("-3.4028235E38"), -FLT_MAX);
}

// Every plain decimal reads as the double nearest to it, narrowed: short and long digit
// strings, small and large exponents, on both sides of where 10^e stops being exact.
TEST(ReadNumber, DecimalsAreCorrectlyRoundedBeforeNarrowing) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 20);
        std::string mant;
        for (int k = 0; k < digits; ++k) mant.push_back(static_cast<char>('0' + rng() % 10));
        const int exp = static_cast<int>(rng() % 81) - 40;
        const std::string text = mant + "E" + std::to_string(exp);
        const double reference = std::strtod(text.c_str(), nullptr);
        if (std::fabs(reference) >= 3.4028235677973366e38) continue;
        EXPECT_EQ(ReadNumber(text), static_cast<float>(reference)) << text;
    }
    // Ties of the double rounding at the edge of exactly held values.
    const char* edges[] = {"9007199254740993",
                           "900719925474099.3E1",
                           "123456789012345E22",
                           "123456789012345E23",
                           "123456789012345E-22",
                           "1234567890123456E-23",
                           "0.000000000000000000000123456789012345",
                           "16777217",
                           "16777217.000001"};
    for (const char* t : edges) EXPECT_EQ(ReadNumber(t), static_cast<float>(std::strtod(t, nullptr))) << t;
}

// Decimals written with a point or a comma and no exponent, as fields and tables hold
// them: signs, leading and trailing zeros, up to 20 digits and 25 decimals, on both sides
// of 15 digits and 22 decimals (where a value stops being formed exactly).
TEST(ReadNumber, PlainDecimalsAreCorrectlyRoundedBeforeNarrowing) {
    std::mt19937_64 rng(11);
    for (int i = 0; i < 50000; ++i) {
        std::string text;
        const unsigned sign = rng() % 4;
        if (sign == 1) text += '-';
        if (sign == 2) text += '+';
        const int whole = static_cast<int>(rng() % 12);
        const int decimals = static_cast<int>(rng() % 26) - 1;  // -1: no point
        for (int k = 0; k < whole; ++k) text.push_back(static_cast<char>('0' + rng() % 10));
        if (decimals >= 0) text += rng() % 2 ? ',' : '.';
        for (int k = 0; k < decimals; ++k) text.push_back(static_cast<char>(rng() % 3 ? '0' + rng() % 10 : '0'));
        std::string reference = text;
        for (char& c : reference)
            if (c == ',') c = '.';
        const bool anyDigit = reference.find_first_of("0123456789") != std::string::npos;
        const float expected = anyDigit ? static_cast<float>(std::strtod(reference.c_str(), nullptr)) : 0.0f;
        const float got = ReadNumber(text);
        EXPECT_EQ(got, expected) << text;
        EXPECT_EQ(std::signbit(got), anyDigit && text[0] == '-') << text;
    }
    // Decimals of 13 to 20 digits at and near the midpoint of two neighbouring Singles,
    // where a value formed a double's last bit off would narrow to the other Single.
    for (int i = 0; i < 20000; ++i) {
        const float f = static_cast<float>(1 + rng() % 16777216) / static_cast<float>(1 << (rng() % 24));
        const double mid = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2 * f))) / 2;
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(6 + rng() % 14), mid);
        EXPECT_EQ(ReadNumber(text), static_cast<float>(std::strtod(text, nullptr))) << text;
    }
}

// The quick form takes only a plain decimal of at most 15 significant digits, and gives
// for it the correctly rounded value narrowed, as ReadNumber does; every other text is left
// to the general reading.
TEST(ReadPlainDecimal, TakesPlainDecimalsAsReadNumberReadsThem) {
    const char* plain[] = {"0",
                           "12",
                           "-0,25",
                           "+3.000001",
                           "20.000123",
                           ".5",
                           "5.",
                           "-0",
                           "000000000000000000012.5",
                           "123456789012345",
                           "0.0000000000000000000001"};
    for (const char* t : plain) {
        float v = -1;
        ASSERT_TRUE(ReadPlainDecimal(t, v)) << t;
        std::string point(t);
        for (char& c : point)
            if (c == ',') c = '.';
        const float expected = static_cast<float>(std::strtod(point.c_str(), nullptr));
        EXPECT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << t;
    }
    std::mt19937 random(7);
    for (int k = 0; k < 20000; ++k) {
        char t[40];
        std::snprintf(t, sizeof t, "%s%u.%0*u", k % 3 ? "" : "-", static_cast<unsigned>(random() % 100000), 1 + k % 9,
                      static_cast<unsigned>(random() % 1000000000));
        float v = 0;
        ASSERT_TRUE(ReadPlainDecimal(t, v)) << t;
        // The correctly rounded double, narrowed (ReadNumber itself takes the quick form).
        const float expected = static_cast<float>(std::strtod(t, nullptr));
        ASSERT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << t;
    }
    const char* other[] = {"",
                           "-",
                           ".",
                           "1e3",
                           "2,5E-2",
                           " 5",
                           "5 ",
                           "1.2.3",
                           "1,2,3",
                           "&H10",
                           "1234567890123456",
                           "0.00000000000000000000001",
                           "00000000000000000000001234567890123456",
                           "12a",
                           "1d2"};
    for (const char* t : other) {
        float v = 42;
        EXPECT_FALSE(ReadPlainDecimal(t, v)) << t;
        EXPECT_EQ(v, 42) << t;
    }
}

TEST(ReadNumber, OverflowIsReportedNeverInfinity) {
    const char* overflowing[] = {"1E39",
                                 "-1E39",
                                 "1E400",
                                 "1D308",
                                 "1E99999999999",
                                 "3.5E38",
                                 "&HFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                                 "100000000000000000000000000000000000000000"};
    for (const char* t : overflowing) EXPECT_THROW(ReadNumber(t), NumberOverflow) << t;
    // The error is a std::overflow_error to callers that only know the standard one.
    EXPECT_THROW(ReadNumber("1E400"), std::overflow_error);
}

TEST(ReadNumber, LongTextsStayFinite) {
    const std::string manyDigits(5000, '9');
    EXPECT_THROW(ReadNumber(manyDigits), NumberOverflow);
    const std::string manyZeros = "0." + std::string(5000, '0') + "1";
    EXPECT_EQ(ReadNumber(manyZeros), 0.0f);
    const std::string longBlanks = std::string(10000, ' ') + "4";
    EXPECT_EQ(ReadNumber(longBlanks), 4.0f);
}

}  // namespace
}  // namespace stavrex
