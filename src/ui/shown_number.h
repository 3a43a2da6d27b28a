#pragma once
// A number as the windows show it in a field or label: formatted with a display
// pattern ("0.00", "0.00E+00", ...) and the decimal separator of the regional
// settings, unless the caller already holds the separator in force.
//
// A value too large for a fixed pattern (more than kMaxShownDigits digits before the
// decimal separator) is shown as "0.00E+00" instead, so that a narrow field never
// shows only the last digits of a huge number (h = 1E38 as "000000").
#include <functional>
#include <string>
#include <string_view>

#include <QString>

#include "calc/number_format.h"
#include "platform/platform.h"

namespace stavrex {

inline constexpr int kMaxShownDigits = 6;

inline QString shownNumber(double value, std::string_view pattern, char decimalSeparator) {
    std::string text = FormatNumber(value, pattern, decimalSeparator);
    if (pattern.find_first_of("Ee") == std::string_view::npos) {
        int digits = 0;
        for (const char c : text) {
            if (c == decimalSeparator || c == ' ') break;
            if (c >= '0' && c <= '9') ++digits;
        }
        if (digits > kMaxShownDigits) {
            // The pattern's literal tail (the trailing blank of "0.00 ") stays.
            const std::size_t lastZero = pattern.find_last_of('0');
            text = FormatNumber(value, "0.00E+00", decimalSeparator) + std::string(pattern.substr(lastZero + 1));
        }
    }
    return QString::fromStdString(text);
}

inline QString shownNumber(double value, std::string_view pattern) {
    return shownNumber(value, pattern, platform().decimalSeparator());
}

// The text of an input field for its stored value: the field's pattern where that
// shows the value itself (90 as "90", 4 as "4.00"); else the shortest decimal that reads
// back as the stored Single (b = 1.5 as "1.5", not "2"; N = 0.0001 as "0.0001", not the
// refused-looking "0.00"). fits says whether a text fits the field; one that does not
// gets fewer significant digits, down to two, so that no number is cut off ("1E+09",
// not "00E+09").
QString shownInput(float value, std::string_view pattern, char decimalSeparator,
                   const std::function<bool(const QString&)>& fits = {});

}  // namespace stavrex
