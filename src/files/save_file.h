#pragma once
// Writing a whole file safely: through a temporary file in the same folder that
// replaces the old one only once every byte has been written.
#include <QString>
#include <string_view>

namespace stavrex {

// Returns false, with the reason in *errorOut (when given), and leaves the old file
// as it was, when any step fails (folder missing, no room, no permission).
bool SaveWholeFile(const QString& path, std::string_view bytes, QString* errorOut = nullptr);

}  // namespace stavrex
