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
// file, ..."); or reaching it follows a symbolic link that another user may have
// planted (UnsafeLinkReason). Empty when path names a regular file (also through a
// symbolic link of one's own) or nothing yet.
std::optional<QString> NotARegularFileReason(const QString& path);

// The rule of the kernel's fs.protected_symlinks, applied whatever the system's setting
// (a save resolves links itself, where the kernel would not look): a symbolic link on
// the way to path (path itself, or a folder of it) that sits in a sticky folder that
// everybody may write to (such as /tmp) is not followed unless it belongs to this
// process's user or to the folder's owner. Otherwise another user could make a save
// replace any file of ours, or create one where the link points. Empty when every link
// on the way may be followed.
std::optional<QString> UnsafeLinkReason(const QString& path);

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
