#pragma once
// The one lenient rule by which every number typed into a field or read from the
// material and setup files becomes a value. Pure C++.
#include <stdexcept>
#include <string_view>

namespace stavrex {

// Raised by ReadNumber for a value beyond the range of a Single (1E39 as well as
// 1E400): the callers report it or skip the step, they never get an infinity.
class NumberOverflow : public std::overflow_error {
public:
    explicit NumberOverflow(const std::string& what) : std::overflow_error(what) {}
};

// Reads the leading number of a text:
//  - leading blanks are dropped and every ',' counts as '.';
//  - an optional sign, digits, at most one decimal point, and an optional exponent
//    introduced by E or D (either case) with its own optional sign and digits;
//  - blanks, tabs and line feeds between these characters are skipped;
//  - "&H" / "&O" (either case) introduce a hexadecimal / octal whole number;
//  - reading stops at the first other character; a text without a leading number
//    gives 0.
// The value is formed in double precision and returned narrowed to a Single.
// Throws NumberOverflow when the value does not fit a Single.
float ReadNumber(std::string_view text);

// The quick form of ReadNumber for a text that is nothing but a plain decimal of at most
// 15 digits (an optional sign, digits, at most one '.' or ','; no blank, no exponent): its
// value as ReadNumber gives it, into value; false, value unchanged, for any other text.
bool ReadPlainDecimal(std::string_view text, float& value);

// The narrowing of ReadNumber: v as a Single; NumberOverflow (naming text) when it does
// not fit one.
float NarrowToSingle(double v, std::string_view text = {});

}  // namespace stavrex
