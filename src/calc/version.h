#pragma once
// The program's version, as the window, the checker and the Python module give it.

namespace stavrex {

inline constexpr const char* kVersionNumber = "1.3.0";

}  // namespace stavrex
