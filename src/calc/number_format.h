#pragma once
// Number formats of the program, written as patterns:
//   "0"         whole number             "00"        whole number, at least two digits
//   "0.0"       one decimal              "0.00"      two decimals
//   "0.00 "     two decimals and a blank "0.0 "      one decimal and a blank
//   "0.00E+00"  mantissa with two decimals, E, sign, at least two exponent digits
// Rounding is half away from zero. The decimal separator is passed in: the window
// passes the user's regional one, files and the command-line checker pass '.'.
// Every label, picture and report line formats through this one piece.
#include <string>
#include <string_view>

namespace stavrex {

std::string FormatNumber(double value, std::string_view pattern, char decimalSeparator = '.');

// The shortest text of a Single: at most seven significant digits, no trailing
// zeros, no exponent for ordinary magnitudes (1 -> "1", 1.1 -> "1.1", 1.25 -> "1.25").
// significantDigits (1 to 9) rounds to that many digits instead of seven.
std::string FormatShortest(float value, char decimalSeparator = '.', int significantDigits = 7);

}  // namespace stavrex
