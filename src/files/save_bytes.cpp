#include "files/save_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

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

bool SavePathBytes(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = why.empty() ? "the file could not be written" : std::move(why);
        return false;
    };
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
    if (ec) return fail(ec.message());
    if (std::optional<std::string> refusal = NotARegularFileText(path, absolute.string())) return fail(*refusal);
    // A link to a regular file is saved through: the new file replaces its target.
    std::filesystem::path target = absolute;
    if (std::filesystem::is_symlink(absolute, ec)) {
        target = std::filesystem::canonical(absolute, ec);
        if (ec) return fail(ec.message());
    }
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    auto discard = [&](int why) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(why == ENOSPC || why == 0 ? "not every byte could be written (is the disk full?)"
                                              : std::strerror(why));
    };
    // The permissions of the file replaced, else those of a new file.
    struct stat old {};
    mode_t mode;
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return discard(errno);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return discard(n < 0 ? errno : 0);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return discard(errno);
    if (::close(fd) != 0) {
        const int why = errno;
        ::unlink(temporary.c_str());
        return fail(std::strerror(why));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int why = errno;
        ::unlink(temporary.c_str());
        return fail(std::strerror(why));
    }
    return true;
}

}  // namespace stavrex
