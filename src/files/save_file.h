#pragma once
// Writing a whole file safely: through a temporary file in the same folder that
// replaces the old one only once every byte has been written.
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stavrex {

// Why path must not be replaced by a saved file: it names something that exists and
// is not a regular file (a folder, a device such as /dev/null, a FIFO, a socket),
// which a save would swap for a new regular file ("it is a folder, not a regular
// file, ..."). Empty when path names a regular file (also through a symbolic link)
// or nothing yet.
std::optional<QString> NotARegularFileReason(const QString& path);

// Returns false, with the reason in *errorOut (when given), and leaves the old file
// as it was, when any step fails (folder missing, no room, no permission, a path
// that is not a regular file).
bool SaveWholeFile(const QString& path, std::string_view bytes, QString* errorOut = nullptr);

// Several files that belong together (the pictures of one column): every one is
// written whole into its temporary file first, and only when all are complete do
// they replace the old ones. On failure returns false with the reason (naming the
// file) in *errorOut and leaves every old file as it was.
bool SaveWholeFiles(const std::vector<std::pair<QString, std::string>>& files, QString* errorOut = nullptr);

}  // namespace stavrex
