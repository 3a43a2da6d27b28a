#pragma once
// Writing a whole file safely, without Qt: the rules of files/save_file.h (what a save
// must not replace, the symbolic links it must not follow) and the save through a
// temporary file beside the file, over file names as the system takes them. The
// program's saves (save_file.h) are these with Qt's texts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stavrex {

// UnsafeLinkReason of an absolute, cleaned path (no "." or ".." of its own).
std::optional<std::string> UnsafeLinkText(const std::string& absolutePath);

// NotARegularFileReason: an unsafe link on the way to absolutePath, or something at path
// that is not a regular file; empty when path may be saved.
std::optional<std::string> NotARegularFileText(const std::string& path, const std::string& absolutePath);

// One file to save: its name, the same made absolute and cleaned, and its bytes.
struct SaveBytes {
    std::string path;
    std::string absolutePath;
    std::string_view bytes;
};

// SaveWholeFiles: every file written whole into its temporary file before any replaces
// its old one. False, with the index of the file in *failed and the reason in *why, and
// every old file as it was.
bool SaveFilesBytes(const std::vector<SaveBytes>& files, std::size_t* failed, std::string* why);

// SaveWholeFile by the file's name (made absolute against the working folder).
bool SavePathBytes(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace stavrex
