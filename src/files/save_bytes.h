#pragma once
// Writing a whole file safely, without Qt: the rules of files/save_file.h (what a save
// must not replace, the symbolic links it must not follow) over file names as the system
// takes them, and a save through a temporary file in the same folder that replaces the
// old file only once every byte is written (as Qt's QSaveFile does for the program).
#include <optional>
#include <string>
#include <string_view>

namespace stavrex {

// UnsafeLinkReason of an absolute, cleaned path (no "." or ".." of its own), in UTF-8.
std::optional<std::string> UnsafeLinkText(const std::string& absolutePath);

// What a save must not replace: an unsafe link on the way (UnsafeLinkText of
// absolutePath) or something at path that is not a regular file ("it is a folder, not a
// regular file, and was left untouched"); empty when path may be saved.
std::optional<std::string> NotARegularFileText(const std::string& path, const std::string& absolutePath);

// SaveWholeFile by the file's name: false, with the reason in *error, leaving the old
// file as it was.
bool SavePathBytes(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace stavrex
