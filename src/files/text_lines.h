#pragma once
// Lines and fields of the semicolon-separated text files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QString;

namespace stavrex {

// Splits a text into lines ended by CR LF, LF or CR. A line end after the last
// line does not start another (empty) line.
std::vector<std::string> SplitLines(std::string_view text);

// Splits a line at every separator; empty fields count, quotes mean nothing.
std::vector<std::string> SplitFields(std::string_view line, char separator = ';');

// Reads a whole file (at most maxBytes; a file of unknown size, such as a pipe, is read
// up to the limit); nothing, with the reason in *errorOut, when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const QString& path, long long maxBytes = 64LL << 20,
                                         QString* errorOut = nullptr);

// The same by the file's name as the system takes it, without Qt; *errorOut is the
// system's reason. IsRegularFile: the name is a file (or a link to one), not a folder.
std::optional<std::string> ReadPathBytes(const std::string& path, long long maxBytes = 64LL << 20,
                                         std::string* errorOut = nullptr);
bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);
bool PathExists(const std::string& path);  // a file, folder or anything else (a link followed)

}  // namespace stavrex
