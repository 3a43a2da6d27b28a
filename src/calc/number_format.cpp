#include "calc/number_format.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace stavrex {
namespace {

// Decimal digits of |value|: value = 0.d0 d1 d2 ... x 10^(exp10 + 1), i.e. d0 stands
// at the place 10^exp10.
struct Digits {
    std::string d;  // significant digits, no leading zero (empty for zero)
    int exp10 = 0;
    bool negative = false;
};

// Rounding choice. The program keeps its values as Singles. A Single is first turned
// into a decimal of seven significant digits, the way the original platform converts
// a Single to text, and that decimal is then rounded half away from zero to the
// pattern. So 2.675f (exactly 2.67499995...) shows as 2.68 with "0.00", as the user
// who typed 2.675 expects, and 0.005f shows as 0.01. A value that is not exactly a
// Single (a double from elsewhere) is taken with fifteen significant digits;
// significant > 0 asks for that many digits instead.
Digits decimalDigits(double value, int significant = 0) {
    Digits out;
    out.negative = std::signbit(value);
    double mag = std::fabs(value);
    if (mag == 0.0) return out;
    const bool isSingle = static_cast<double>(static_cast<float>(value)) == value;
    const int sig = significant > 0 ? significant : isSingle ? 7 : 15;
    // The digits of printf's "%.*e" (to_chars gives the same, without the locale
    // and the format string): d.dddddde[+-]xx
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, sig - 1);
    const char* p = buf;
    const char* const end = r.ptr;
    std::string& digits = out.d;
    digits.reserve(static_cast<std::size_t>(sig));
    for (; p != end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    int exp10 = 0;
    if (p != end) {
        ++p;  // 'e'
        const bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; p != end; ++p) exp10 = exp10 * 10 + (*p - '0');
        if (negativeExponent) exp10 = -exp10;
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    out.exp10 = exp10;
    return out;
}

// Adds one to the last digit of a decimal digit string; returns true on a carry out
// of the first digit (the string then reads "1000...").
bool incrementDigits(std::string& s) {
    for (std::size_t i = s.size(); i-- > 0;) {
        if (s[i] == '9') {
            s[i] = '0';
        } else {
            ++s[i];
            return false;
        }
    }
    s.insert(s.begin(), '1');
    return true;
}

struct Pattern {
    int minInt = 1;    // zeros before the point
    int decimals = 0;  // zeros after the point
    bool exponent = false;
    bool expAlwaysSign = true;  // "E+" (sign always) or "E-" (minus only)
    int expDigits = 2;
    std::string suffix;  // literal text after the number (the trailing blank)
};

Pattern parsePattern(std::string_view pat) {
    Pattern p;
    std::size_t i = 0;
    int zeros = 0;
    while (i < pat.size() && pat[i] == '0') {
        ++zeros;
        ++i;
    }
    if (zeros == 0) throw std::invalid_argument("number pattern without digits");
    p.minInt = zeros;
    if (i < pat.size() && pat[i] == '.') {
        ++i;
        int dec = 0;
        while (i < pat.size() && pat[i] == '0') {
            ++dec;
            ++i;
        }
        p.decimals = dec;
    }
    if (i + 1 < pat.size() && (pat[i] == 'E' || pat[i] == 'e') && (pat[i + 1] == '+' || pat[i + 1] == '-')) {
        p.exponent = true;
        p.expAlwaysSign = pat[i + 1] == '+';
        i += 2;
        int ed = 0;
        while (i < pat.size() && pat[i] == '0') {
            ++ed;
            ++i;
        }
        if (ed == 0) throw std::invalid_argument("number pattern exponent without digits");
        p.expDigits = ed;
    }
    for (; i < pat.size(); ++i) {
        if (pat[i] == '0' || pat[i] == '.') throw std::invalid_argument("unsupported number pattern");
        p.suffix.push_back(pat[i]);
    }
    return p;
}

std::string nonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

// "0", "00", "0.0", "0.00" ...: round |value| x 10^decimals half away from zero.
std::string formatFixed(const Digits& dg, const Pattern& p, char sep) {
    std::string n;  // the rounded magnitude times 10^decimals, as digits
    if (!dg.d.empty()) {
        const int keep = dg.exp10 + p.decimals + 1;  // digits of dg.d that are kept
        if (keep < 0) {
            n = "0";
        } else if (keep == 0) {
            n = (dg.d[0] >= '5') ? "1" : "0";
        } else if (keep >= static_cast<int>(dg.d.size())) {
            n = dg.d + std::string(keep - dg.d.size(), '0');
        } else {
            n = dg.d.substr(0, keep);
            if (dg.d[keep] >= '5') incrementDigits(n);
        }
    } else {
        n = "0";
    }
    const bool zero = n.find_first_not_of('0') == std::string::npos;
    const std::size_t width = static_cast<std::size_t>(p.minInt + p.decimals);
    if (n.size() < width) n.insert(0, width - n.size(), '0');
    std::string out;
    // A value that rounds to zero is shown without a minus sign.
    if (dg.negative && !zero) out.push_back('-');
    out += n.substr(0, n.size() - p.decimals);
    if (p.decimals > 0) {
        out.push_back(sep);
        out += n.substr(n.size() - p.decimals);
    }
    out += p.suffix;
    return out;
}

// "0.00E+00": one digit before the point (the pattern's zeros before the point are
// read as one), the pattern's decimals, E, the sign and the exponent digits.
std::string formatScientific(const Digits& dg, const Pattern& p, char sep) {
    const std::size_t sig = static_cast<std::size_t>(p.decimals) + 1;
    std::string m;
    int e = 0;
    if (dg.d.empty()) {
        m = std::string(sig, '0');
    } else {
        e = dg.exp10;
        if (dg.d.size() > sig) {
            m = dg.d.substr(0, sig);
            if (dg.d[sig] >= '5' && incrementDigits(m)) {
                m.pop_back();
                ++e;
            }
        } else {
            m = dg.d + std::string(sig - dg.d.size(), '0');
        }
    }
    std::string out;
    if (dg.negative && !dg.d.empty()) out.push_back('-');
    out.push_back(m[0]);
    if (p.decimals > 0) {
        out.push_back(sep);
        out += m.substr(1);
    }
    out.push_back('E');
    if (e < 0)
        out.push_back('-');
    else if (p.expAlwaysSign)
        out.push_back('+');
    std::string ed = std::to_string(e < 0 ? -e : e);
    if (ed.size() < static_cast<std::size_t>(p.expDigits)) ed.insert(0, p.expDigits - ed.size(), '0');
    out += ed;
    out += p.suffix;
    return out;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern, char decimalSeparator) {
    const Pattern p = parsePattern(pattern);
    if (!std::isfinite(value)) return nonFinite(value) + p.suffix;
    const Digits dg = decimalDigits(value);
    return p.exponent ? formatScientific(dg, p, decimalSeparator) : formatFixed(dg, p, decimalSeparator);
}

// Seven (or significantDigits) significant digits, trailing zeros dropped; plain notation for magnitudes
// from 1E-05 up to below 1E+07, else "1.5E+07" / "2.5E-06".
std::string FormatShortest(float value, char decimalSeparator, int significantDigits) {
    if (!std::isfinite(value)) return nonFinite(value);
    const Digits dg = decimalDigits(static_cast<double>(value), significantDigits);
    if (dg.d.empty()) return "0";
    std::string out;
    if (dg.negative) out.push_back('-');
    const int e = dg.exp10;
    const std::string& d = dg.d;
    if (e >= 7 || e < -5) {
        out.push_back(d[0]);
        if (d.size() > 1) {
            out.push_back(decimalSeparator);
            out += d.substr(1);
        }
        out.push_back('E');
        out.push_back(e < 0 ? '-' : '+');
        std::string ed = std::to_string(e < 0 ? -e : e);
        if (ed.size() < 2) ed.insert(0, "0");
        out += ed;
        return out;
    }
    if (e < 0) {
        out += "0";
        out.push_back(decimalSeparator);
        out += std::string(static_cast<std::size_t>(-e - 1), '0');
        out += d;
        return out;
    }
    const std::size_t intDigits = static_cast<std::size_t>(e) + 1;
    if (d.size() <= intDigits) {
        out += d + std::string(intDigits - d.size(), '0');
    } else {
        out += d.substr(0, intDigits);
        out.push_back(decimalSeparator);
        out += d.substr(intDigits);
    }
    return out;
}

}  // namespace stavrex
