// The batch writes its numbers with writeShortestFloat, which must give the bytes of
// std::to_chars (the shortest text that reads back as the Single) for every Single. The
// walk over all 2^32 of them is bench/batch/shortest_float_proof; here a stride over them
// all and the ends of every binade the integer arithmetic writes.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "cli/shortest_float.h"

namespace stavrex::cli {
namespace {

std::string viaToChars(float v, char mark) {
    char text[64];
    std::string s(text, std::to_chars(text, text + sizeof text, v).ptr);
    for (char& c : s)
        if (c == '.') c = mark;
    return s;
}

std::string written(float v, char mark) {
    char text[kShortestFloatRoom + 8];
    return std::string(text, writeShortestFloat(text, v, mark));
}

float fromBits(std::uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Counts the Singles whose text differs from std::to_chars's, showing the first few.
struct Differences {
    int count = 0;
    void compare(std::uint32_t bits, char mark) {
        const float v = fromBits(bits);
        const std::string expected = viaToChars(v, mark);
        const std::string got = written(v, mark);
        if (got == expected) return;
        if (++count <= 5)
            ADD_FAILURE() << std::hex << bits << ": " << got << " where std::to_chars writes " << expected;
    }
};

TEST(ShortestFloat, WritesTheTextOfToCharsForEverySingle) {
    Differences d;
    // A stride over every bit pattern (both signs, zero, subnormals, infinity, NaN).
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 1021)
        d.compare(static_cast<std::uint32_t>(bits), '.');
    // The first and last Singles of each binade from 2^-10 to 2^26 and of both signs,
    // across the ends of the range written by integer arithmetic (2^-8 to 2^24): the
    // powers of two and their neighbours, the whole numbers, the ties of the last place.
    for (std::uint32_t field = 127 - 10; field <= 127 + 26; ++field) {
        for (std::uint32_t sign : {0u, 1u}) {
            const std::uint32_t start = sign << 31 | field << 23;
            for (std::uint32_t k = 0; k < 4096; ++k) {
                d.compare(start + k, '.');
                d.compare(start + 0x7FFFFF - k, ',');
            }
        }
    }
    EXPECT_EQ(d.count, 0);
}

TEST(ShortestFloat, TheShapesOfTheText) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float v;
        char mark;
        const char* text;
    };
    const Case cases[] = {
        {0.43883336f, '.', "0.43883336"},  // a utilisation of the batch
        {2.781321f, ',', "2,781321"},      // the table's decimal comma
        {0.1f, '.', "0.1"},                // shortest: not 0.100000001
        {-1.5f, ',', "-1,5"},
        {0.0039f, '.', "0.0039"},         // two zeros after the point
        {2097152.25f, '.', "2097152.2"},  // a tie of the last place to the even digit
        {2097152.75f, '.', "2097152.8"},  // and up to the even one
        {16777215.0f, '.', "16777215"},   // the largest whole number written in place
        {10000.0f, '.', "10000"},         // fixed on a tie of the lengths
        {100000.0f, ',', "1e+05"},        // scientific where it is shorter
        {0.0001f, ',', "1e-04"},          // and below 2^-8
        {1.25e-5f, ',', "1,25e-05"},      // with the decimal comma
        {0.0f, '.', "0"},
        {-0.0f, '.', "-0"},
        {1.0f, '.', "1"},  // powers of two by std::to_chars
        {inf, '.', "inf"},
        {-inf, '.', "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.v, c.mark), c.text) << c.text;
        EXPECT_EQ(viaToChars(c.v, c.mark), c.text) << c.text;
    }
    EXPECT_EQ(written(std::nanf(""), '.'), viaToChars(std::nanf(""), '.'));
}

}  // namespace
}  // namespace stavrex::cli
