#include "files/save_bytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "files/text_lines.h"

namespace stavrex {
namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// ---- the temporary file -------------------------------------------------------------
//
// A file is written into a temporary file beside it, named
//   <name>.stavrex-<pid>-<start>-<k>.tmp
// (pid and start time of the process that writes it, k counting its saves), which is
// renamed over the file once it is complete. A process killed in between leaves it
// behind; the next save of the same file removes such a file when it is ours and the
// process that made it is gone (no process of that pid, or one that started at another
// time: the pid was used again).

constexpr char kTemporaryMark[] = ".stavrex-";
constexpr char kTemporaryEnd[] = ".tmp";

// The start time of a process (clock ticks since boot), 0 when it does not exist.
unsigned long long processStart(long pid) {
    const std::optional<std::string> stat = ReadPathBytes("/proc/" + std::to_string(pid) + "/stat", 1 << 16);
    if (!stat) return 0;
    const std::string& line = *stat;
    // The name in parentheses may hold blanks: the fields are counted after its ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 > line.size()) return 0;
    // Field 22 of the line is the start time; the first after ')' is field 3.
    std::size_t at = close + 2;
    for (int field = 3; field < 22; ++field) {
        at = line.find(' ', at);
        if (at == std::string::npos) return 0;
        ++at;
    }
    return std::strtoull(line.c_str() + at, nullptr, 10);
}

unsigned long long ownStart() {
    static const unsigned long long start = processStart(static_cast<long>(::getpid()));
    return start;
}

std::string lastError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Removes the temporaries that killed saves of `name` left in `folder`.
void removeStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = name + kTemporaryMark;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (entry.size() <= prefix.size() + 4 || entry.compare(0, prefix.size(), prefix) != 0 ||
            entry.compare(entry.size() - 4, 4, kTemporaryEnd) != 0)
            continue;
        long pid = 0;
        unsigned long long start = 0;
        unsigned long k = 0;
        char tail[8] = {};
        if (std::sscanf(entry.c_str() + prefix.size(), "%ld-%llu-%lu%7s", &pid, &start, &k, tail) != 4 ||
            std::strcmp(tail, kTemporaryEnd) != 0 || pid <= 0)
            continue;
        const std::string full = folder + "/" + entry;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (processStart(pid) == start) continue;  // its process still runs (maybe this one)
        ::unlink(full.c_str());
    }
    ::closedir(dir);
}

// The file a save of path replaces: path itself, or the end of the symbolic links from it
// (a link is saved through, its target replaced).
std::string finalTarget(const std::string& path) {
    std::string at = path;
    for (int links = 0; links < 40; ++links) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::string target(4096, '\0');
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n <= 0) return at;
        target.resize(static_cast<std::size_t>(n));
        if (target.front() != '/') {
            const std::size_t slash = at.rfind('/');
            target = (slash == std::string::npos ? std::string(".") : at.substr(0, slash)) + "/" + target;
        }
        at = target;
    }
    return at;
}

// One file being saved: its complete temporary file, waiting to replace the target.
class TemporaryFile {
public:
    ~TemporaryFile() {
        if (!temporary_.empty()) ::unlink(temporary_.c_str());
    }

    // Writes bytes into a new temporary file beside the target of path; false with the
    // reason in why.
    bool write(const std::string& path, std::string_view bytes, std::string& why) {
        target_ = finalTarget(path);
        const std::size_t slash = target_.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
        const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
        // A file that may not be written is not replaced either (its folder may allow it).
        if (::access(target_.c_str(), F_OK) == 0 && ::access(target_.c_str(), W_OK) != 0) {
            why = "the existing file " + target_ + " may not be written";
            target_.clear();
            return false;
        }
        removeStaleTemporaries(folder, name);
        static std::atomic<unsigned long> counter{0};
        int fd = -1;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temporary_ = folder + "/" + name + kTemporaryMark + std::to_string(::getpid()) + "-" +
                         std::to_string(ownStart()) + "-" + std::to_string(++counter) + kTemporaryEnd;
            fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) {
            temporary_.clear();
            why = lastError("the temporary file could not be made");
            return false;
        }
        // An existing file keeps its permissions; a new one gets those of the umask.
        struct stat old {};
        if (::stat(target_.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                why = n < 0 && errno != EFBIG && errno != ENOSPC
                          ? lastError("the file could not be written")
                          : "not every byte could be written (is the disk full?)";
                ::close(fd);
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        // On the disk before it replaces the old file, so that a crash leaves one or the other.
        if (::fsync(fd) != 0 || ::close(fd) != 0) {
            why = lastError("the file could not be written");
            return false;
        }
        return true;
    }

    // Replaces the target with the temporary file.
    bool commit(std::string& why) {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            why = lastError("the file could not be replaced");
            return false;
        }
        temporary_.clear();
        return true;
    }

private:
    std::string target_, temporary_;
};

std::string orDefault(const std::string& why) { return why.empty() ? "the file could not be written" : why; }

}  // namespace

std::optional<std::string> UnsafeLinkText(const std::string& absolutePath) {
    std::string resolved;  // a real folder: no link in it
    std::vector<std::string> todo;
    auto push = [&todo](const std::string& p) {
        // The components of p, in front of the ones still to walk.
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (start <= p.size()) {
            const std::size_t end = std::min(p.find('/', start), p.size());
            if (end > start) parts.emplace_back(p.substr(start, end - start));
            start = end + 1;
        }
        todo.insert(todo.end(), parts.rbegin(), parts.rend());
    };
    push(absolutePath);
    int links = 0;
    while (!todo.empty()) {
        const std::string part = todo.back();
        todo.pop_back();
        if (part == ".") continue;
        if (part == "..") {
            const std::size_t slash = resolved.rfind('/');
            resolved.erase(slash == std::string::npos ? 0 : slash);
            continue;
        }
        const std::string candidate = resolved + "/" + part;
        struct stat link {};
        if (::lstat(candidate.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            resolved = candidate;
            continue;
        }
        struct stat folder {};
        const std::string parent = resolved.empty() ? std::string("/") : resolved;
        if (::stat(parent.c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH) &&
            link.st_uid != ::geteuid() && link.st_uid != folder.st_uid)
            return "it goes through the symbolic link " + candidate +
                   ", which another user owns in the shared folder " + parent +
                   "; the link was not followed and nothing was written";
        if (++links > 40) return std::nullopt;  // a loop: the write itself fails
        std::string target(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(candidate.c_str(), target.data(), target.size());
        if (n < 0) return std::nullopt;
        target.resize(static_cast<std::size_t>(n));
        if (!target.empty() && target.front() == '/') resolved.clear();
        push(target);
    }
    return std::nullopt;
}

std::optional<std::string> NotARegularFileText(const std::string& path, const std::string& absolutePath) {
    if (std::optional<std::string> unsafe = UnsafeLinkText(absolutePath)) return unsafe;
    struct stat st {};
    // stat follows symbolic links: a link to a regular file is saved through (the new
    // file replaces the link's target), a link to a device is refused like the device.
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    if (S_ISREG(st.st_mode)) return std::nullopt;
    return "it is " + kindOf(st.st_mode) + ", not a regular file, and was left untouched";
}

bool SaveFilesBytes(const std::vector<SaveBytes>& files, std::size_t* failed, std::string* why) {
    auto fail = [&](std::size_t i, const std::string& reason) {
        if (failed) *failed = i;
        if (why) *why = orDefault(reason);
        return false;
    };
    for (std::size_t i = 0; i < files.size(); ++i)
        if (const std::optional<std::string> refusal = NotARegularFileText(files[i].path, files[i].absolutePath))
            return fail(i, *refusal);
    // Every temporary file complete before any old file is touched; the ones already
    // written are discarded (by TemporaryFile's destructor) when a later one fails.
    std::vector<std::unique_ptr<TemporaryFile>> open;
    open.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        open.push_back(std::make_unique<TemporaryFile>());
        std::string reason;
        if (!open.back()->write(files[i].path, files[i].bytes, reason)) return fail(i, reason);
    }
    // Only renames are left, which need no room on the disk.
    for (std::size_t i = 0; i < open.size(); ++i) {
        std::string reason;
        if (!open[i]->commit(reason)) return fail(i, reason);
    }
    return true;
}

bool SavePathBytes(const std::string& path, std::string_view bytes, std::string* error) {
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
    return SaveFilesBytes({SaveBytes{path, ec ? path : absolute, bytes}}, nullptr, error);
}

}  // namespace stavrex
