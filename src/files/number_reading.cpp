#include "files/number_reading.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace stavrex {
namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Smallest magnitude that rounds to infinity when a double is narrowed to a float
// (round to nearest, ties to even): FLT_MAX plus half an ulp at 2^127.
constexpr double kFloatOverflow = 0x1.ffffffp127;

// Significant digits kept of a decimal number.
constexpr std::size_t kMaxDigits = 800;

// The powers of ten that a double holds exactly.
constexpr double kPowersOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

float narrow(double v, std::string_view text) {
    if (!std::isfinite(v) || std::fabs(v) >= kFloatOverflow)
        throw NumberOverflow("number out of range: " + std::string(text.substr(0, 40)));
    return static_cast<float>(v);
}

// Cursor over the text that treats every ',' as '.' and steps over blanks, tabs
// and line feeds.
class Scanner {
public:
    explicit Scanner(std::string_view t) : t_(t) {}
    char peek() {
        while (i_ < t_.size() && isSkipped(t_[i_])) ++i_;
        if (i_ >= t_.size()) return '\0';
        return t_[i_] == ',' ? '.' : t_[i_];
    }
    void next() { ++i_; }

private:
    std::string_view t_;
    std::size_t i_ = 0;
};

double readRadix(Scanner& sc, int radix) {
    double v = 0;
    for (;;) {
        char c = sc.peek();
        int digit;
        if (isDigit(c))
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        if (digit >= radix) break;
        v = v * radix + digit;
        sc.next();
        if (v > 1e300) v = HUGE_VAL;  // keeps the loop finite; reported as overflow
    }
    return v;
}

// A text that is nothing but a plain decimal of at most 15 digits ("12", "-0,25",
// "3.000001"): its value, formed as the general reading below forms it (the digits as a
// whole number, exact in a double, divided once by an exact power of ten), in one pass.
// False for any other text, which the general reading reads.
bool readPlainDecimal(std::string_view t, double& v) {
    const char* p = t.data();
    const char* const end = p + t.size();
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    // The digits as one whole number; a table's numbers have few, so the common case is
    // one tight loop before the point and one after it.
    std::uint64_t m = 0;
    const char* const first = p;
    while (p < end && static_cast<unsigned>(*p - '0') < 10) m = m * 10 + static_cast<std::uint64_t>(*p++ - '0');
    const std::size_t intDigits = static_cast<std::size_t>(p - first);
    std::size_t decimals = 0;
    if (p < end && (*p == '.' || *p == ',')) {
        const char* const fraction = ++p;
        while (p < end && static_cast<unsigned>(*p - '0') < 10) m = m * 10 + static_cast<std::uint64_t>(*p++ - '0');
        decimals = static_cast<std::size_t>(p - fraction);
    }
    if (p != end || intDigits + decimals == 0 || decimals > 22) return false;
    if (intDigits + decimals > 19) {
        // More digits than the whole number holds: plain only when all but at most 15 of
        // them are leading zeros.
        std::size_t significant = 0;
        bool seen = false;
        for (const char* q = first; q < end; ++q) {
            if (*q == '.' || *q == ',') continue;
            seen |= *q != '0';
            significant += seen;
        }
        if (significant > 15) return false;
        m = 0;
        for (const char* q = first; q < end; ++q)
            if (*q != '.' && *q != ',') m = m * 10 + static_cast<std::uint64_t>(*q - '0');
    } else if (m >= 1000000000000000u) {
        return false;  // more than 15 significant digits
    }
    const double magnitude = decimals == 0 ? static_cast<double>(m) : static_cast<double>(m) / kPowersOfTen[decimals];
    v = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

bool ReadPlainDecimal(std::string_view text, float& value) {
    double v;
    if (!readPlainDecimal(text, v)) return false;
    value = static_cast<float>(v);
    return true;
}

float ReadNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    text.remove_prefix(start);
    if (double v; readPlainDecimal(text, v)) return static_cast<float>(v);

    Scanner sc(text);
    if (sc.peek() == '&') {
        sc.next();
        char p = sc.peek();
        if (p == 'H' || p == 'h') {
            sc.next();
            return narrow(readRadix(sc, 16), text);
        }
        if (p == 'O' || p == 'o') {
            sc.next();
            return narrow(readRadix(sc, 8), text);
        }
        return 0.0f;
    }

    // Gather the significant digits (at most kMaxDigits; digits beyond what a double can
    // tell apart add nothing to the value) and where the point stands among them.
    char mant[kMaxDigits];
    std::size_t mantLen = 0;
    bool negative = false;
    char c = sc.peek();
    if (c == '+' || c == '-') {
        negative = c == '-';
        sc.next();
    }
    bool point = false;
    bool anyDigit = false;
    bool significant = false;
    long intDigits = 0;
    long zerosAfterPoint = 0;
    for (;;) {
        c = sc.peek();
        if (isDigit(c)) {
            anyDigit = true;
            if (c != '0') significant = true;
            if (significant) {
                if (!point) ++intDigits;
                if (mantLen < kMaxDigits) mant[mantLen++] = c;
            } else if (point) {
                ++zerosAfterPoint;
            }
            sc.next();
        } else if (c == '.' && !point) {
            point = true;
            sc.next();
        } else {
            break;
        }
    }
    if (!anyDigit) return 0.0f;
    if (!significant) return negative ? -0.0f : 0.0f;

    long exponent = 0;
    c = sc.peek();
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        sc.next();
        bool expNegative = false;
        c = sc.peek();
        if (c == '+' || c == '-') {
            expNegative = c == '-';
            sc.next();
        }
        while (isDigit(c = sc.peek())) {
            if (exponent < 100000) exponent = exponent * 10 + (c - '0');
            sc.next();
        }
        if (expNegative) exponent = -exponent;
    }

    // The value is 0.<mant> x 10^(magnitude).
    const long magnitude = (intDigits > 0 ? intDigits : -zerosAfterPoint) + exponent;
    if (magnitude > 400) throw NumberOverflow("number out of range: " + std::string(text.substr(0, 40)));
    if (magnitude < -400) return negative ? -0.0f : 0.0f;

    // Trailing zeros of the digits only shift the exponent.
    while (mantLen > 1 && mant[mantLen - 1] == '0') --mantLen;
    double v = 0;
    // value = M x 10^e with M the digits read as a whole number.
    const long e = magnitude - static_cast<long>(mantLen);
    if (mantLen <= 15 && e >= -22 && e <= 22) {
        // M and 10^|e| are exact doubles, so one multiplication or division rounds the
        // value correctly, exactly as reading the decimal text does.
        std::uint64_t m = 0;
        for (std::size_t k = 0; k < mantLen; ++k) m = m * 10 + static_cast<std::uint64_t>(mant[k] - '0');
        const double md = static_cast<double>(m);
        v = e >= 0 ? md * kPowersOfTen[e] : md / kPowersOfTen[-e];
    } else {
        // "0.<digits>e<magnitude>", read with correct rounding.
        char plain[kMaxDigits + 16];
        std::size_t n = 0;
        plain[n++] = '0';
        plain[n++] = '.';
        std::memcpy(plain + n, mant, mantLen);
        n += mantLen;
        plain[n++] = 'e';
        const auto r = std::to_chars(plain + n, plain + sizeof plain, magnitude);
        n = static_cast<std::size_t>(r.ptr - plain);
        const auto res = std::from_chars(plain, plain + n, v);
        if (res.ec == std::errc::result_out_of_range) {
            if (magnitude > 0) throw NumberOverflow("number out of range: " + std::string(text.substr(0, 40)));
            v = 0;
        }
    }
    return narrow(negative ? -v : v, text);
}

float NarrowToSingle(double v, std::string_view text) { return narrow(v, text); }

}  // namespace stavrex
