#pragma once
// The text of a Single as std::to_chars(first, last, float) writes it: the fewest digits
// that read back as the same Single (the one nearest the value among them, a tie to the
// even one), in fixed or scientific notation, whichever is shorter (fixed on a tie), with
// the decimal mark given. The values of the batch's columns (utilisations, mostly between
// 0.01 and 10) are written here by integer arithmetic; anything else (zero, a power of two,
// a value below 2^-8 or from 2^24, scientific notation, infinity, NaN) by std::to_chars.
//
// How it finds the digits: v = m x 2^-t (m the 24-bit significand, t >= 0). A decimal with
// p places after the point reads back as v when it lies within half a unit of the last
// place of v (a power of two, whose interval is not symmetric, is left to std::to_chars).
// The bounds v +- 2^-(t+1) have t + 1 places, more than any decimal tried here, so no
// decimal tried lies on one (whether a bound reads back as v, as it does for an even m,
// never matters). The nearest decimal of p places is D = m x 10^p / 2^t rounded to an
// integer (a tie to even), and it reads back when 2 |D x 2^t - m x 10^p| < 10^p. The
// decimals of p places are among those of p + 1, so the shortest is the nearest of the
// fewest places that reads back: with the places of the unit of v (the smallest p with
// 10^p >= 2^t) it always does, with one fewer it may, with two fewer only a decimal that
// ends in a zero (which the one fewer then is, and its zeros are dropped).
// tests/cli/shortest_float_test.cpp compares this with std::to_chars over a stride of all
// Singles and the ends of every binade written here; bench/batch/shortest_float_proof
// over all 2^32 of them.
#include <charconv>
#include <cstdint>
#include <cstring>

namespace stavrex::cli {

// The longest text written (as "-1.17549435e-38"), and the room written to.
constexpr int kShortestFloatMax = 16;
constexpr int kShortestFloatRoom = 32;

namespace shortest_detail {

// The eight digits of x (below 10^8) in ASCII, the first in the lowest byte: the halves,
// quarters and digits divided in the lanes of one register (x / 100 as x * 10486 >> 20,
// exact below 43,690; x / 10 as x * 103 >> 10, exact below 179).
inline std::uint64_t eightDigits(std::uint32_t x) {
    std::uint64_t v = (x / 10000) | (std::uint64_t{x % 10000} << 32);
    const std::uint64_t hundreds = ((v * 10486) >> 20) & 0x0000007F0000007Full;
    v = hundreds | ((v - hundreds * 100) << 16);
    const std::uint64_t tens = ((v * 103) >> 10) & 0x000F000F000F000Full;
    v = tens | ((v - tens * 10) << 8);
    return v + 0x3030303030303030ull;
}

// Writes the last `count` (1 to 8) of the eight digits of x at p (eight bytes written).
inline char* putDigits(char* p, std::uint32_t x, int count) {
    const std::uint64_t text = eightDigits(x) >> (8 * (8 - count));
    std::memcpy(p, &text, sizeof text);
    return p + count;
}

// The number of digits of x (below 10^8; 1 for 0).
inline int digitCount(std::uint32_t x) {
    static constexpr std::uint32_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    x |= 1;  // as many digits
    const int bits = 32 - __builtin_clz(x);
    const int guess = bits * 1233 >> 12;  // floor(log10 2^bits)
    return guess + (x >= kPow10[guess] ? 1 : 0);
}

// a when c, else b, without a branch (the compiler makes one of a conditional expression
// whose sides it can compute apart).
inline std::uint64_t pick(bool c, std::uint64_t a, std::uint64_t b) {
    const std::uint64_t mask = 0 - std::uint64_t{c};
    return (a & mask) | (b & ~mask);
}

inline char* viaToChars(char* p, float v, char mark) {
    char* end = std::to_chars(p, p + kShortestFloatMax, v).ptr;
    if (mark != '.')
        for (char* c = p; c != end; ++c)
            if (*c == '.') *c = mark;
    return end;
}

// A whole number n (below 2^24) as v: its own digits (any other number of fewer
// significant digits is at least 1 away, more than half a unit of its last place), or by
// std::to_chars where scientific notation is shorter. p is past the sign.
inline char* writeWhole(char* p, std::uint32_t n, float v, char mark) {
    const int length = digitCount(n);
    int significant = length;
    for (std::uint32_t k = n; k % 10 == 0; k /= 10) --significant;
    // Scientific: d[.ddd]e+XX.
    if (length > significant + (significant > 1 ? 1 : 0) + 4) return viaToChars(p - (v < 0 ? 1 : 0), v, mark);
    return putDigits(p, n, length);
}

}  // namespace shortest_detail

// Writes v at p and returns the end. Writes up to kShortestFloatRoom characters from p,
// beyond the end returned.
inline char* writeShortestFloat(char* p, float v, char mark) {
    using namespace shortest_detail;
    static constexpr std::uint64_t kPow10[] = {1,           10,           100,          1000,      10000,
                                               100000,      1000000,      10000000,     100000000, 1000000000,
                                               10000000000, 100000000000, 1000000000000};
    // The fewest places after the point whose unit is at most that of v (2^-t): the
    // smallest p with 10^p >= 2^t.
    static constexpr std::int8_t kPlacesOfUnit[32] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5,  5,
                                                      5, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10};
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const std::uint32_t field = (bits >> 23) & 0xFF;
    const std::uint32_t fraction = bits & 0x7FFFFF;
    // 2^-8 <= |v| < 2^24, not a power of two (the digits are put together in registers
    // in the order of a little-endian machine).
    if (__BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__ || field < 127 - 8 || field > 127 + 23 || fraction == 0)
        return viaToChars(p, v, mark);
    const std::uint64_t m = fraction | 0x800000;
    const int t = 150 - static_cast<int>(field);  // v = m / 2^t, 0 <= t <= 31
    const std::uint64_t low = (std::uint64_t{1} << t) - 1;
    *p = '-';
    p += bits >> 31;
    if ((m & low) == 0) return writeWhole(p, static_cast<std::uint32_t>(m >> t), v, mark);
    // With the places of the unit of v, the nearest decimal lies within half of it and
    // reads back (10^-p is never 2^-t); with one place fewer, only the nearest decimal
    // can lie within it. The nearest with one place fewer when it reads back, else that
    // with the places of the unit; then the zeros at its end dropped.
    // (Written without branches: which way a row's numbers go is a coin's toss.)
    const std::uint64_t half = std::uint64_t{1} << t >> 1;
    const auto nearest = [&](int places, bool& readsBack) {
        const std::uint64_t x = m * kPow10[places];
        const std::uint64_t q = x >> t;
        const std::uint64_t r = x & low;
        const bool up = r + (q & 1) > half;  // a tie to the even one
        const std::uint64_t twice = 2 * (up ? low + 1 - r : r);
        readsBack = twice < kPow10[places];
        return q + up;
    };
    int places = kPlacesOfUnit[t];
    bool fewerReadsBack = false;
    bool unused = false;
    const std::uint64_t fewer = nearest(places - 1, fewerReadsBack);
    const std::uint64_t atUnit = nearest(places, unused);
    std::uint64_t d = pick(fewerReadsBack, fewer, atUnit);
    places -= fewerReadsBack;
    while (d % 10 == 0) {
        d /= 10;
        --places;
    }
    // Fixed notation is the shorter for every such value (|v| >= 2^-8 has at most two
    // zeros after the point before its digits). The whole part is that of v (no whole
    // number lies within half a unit of v), the places follow with their leading zeros.
    const auto whole = static_cast<std::uint32_t>(m >> t);
    const std::uint64_t places10 = d - std::uint64_t{whole} * kPow10[places];
    p = putDigits(p, whole, digitCount(whole));
    *p++ = mark;
    // The places as the last `places` of ten digits: the first two, then eight.
    const auto first = static_cast<std::uint32_t>(places10 / 100000000);
    const auto last = static_cast<std::uint32_t>(places10 % 100000000);
    const bool long_ = places > 8;
    const std::uint64_t lastText = eightDigits(last);
    const std::uint64_t lead = long_ ? eightDigits(first) : lastText;
    const int leadCount = long_ ? places - 8 : places;
    const std::uint64_t leadText = lead >> (8 * (8 - leadCount));
    std::memcpy(p, &leadText, sizeof leadText);
    p += leadCount;
    std::memcpy(p, &lastText, sizeof lastText);
    return p + 8 * long_;
}

}  // namespace stavrex::cli
