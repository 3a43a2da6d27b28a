#pragma once
// A number as the windows show it in a field or label: formatted with a display
// pattern ("0.00", "0.00E+00", ...) and the decimal separator of the regional
// settings, unless the caller already holds the separator in force.
#include <string_view>

#include <QString>

#include "calc/number_format.h"
#include "platform/platform.h"

namespace stavrex {

inline QString shownNumber(double value, std::string_view pattern, char decimalSeparator) {
    return QString::fromStdString(FormatNumber(value, pattern, decimalSeparator));
}

inline QString shownNumber(double value, std::string_view pattern) {
    return shownNumber(value, pattern, platform().decimalSeparator());
}

}  // namespace stavrex
