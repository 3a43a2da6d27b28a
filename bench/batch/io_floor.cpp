// The I/O floor of a batch run: reads a table and writes an output of a given size, as
// `stavrex-check --batch` reads its table and writes its results, with nothing checked in
// between. bench/batch/compare times the checker against it.
//
//     batch_io_floor TABLE BYTES > OUTPUT
//
// The table is read with read(2) in pieces of 1 MiB and its lines are counted (each byte
// is looked at once, as any reader of the table must); BYTES bytes, made of the table's
// own bytes over again, are written to standard output in pieces of 256 KiB.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool writeAll(const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(1, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: batch_io_floor TABLE BYTES > OUTPUT\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "batch_io_floor: %s: %s\n", argv[1], std::strerror(errno));
        return 4;
    }
    const unsigned long long bytes = std::strtoull(argv[2], nullptr, 10);
    constexpr std::size_t kRead = 1 << 20, kWrite = 256 << 10;
    std::vector<char> in(kRead);
    std::string out;
    out.reserve(kWrite);
    unsigned long long written = 0, lines = 0;
    for (;;) {
        const ssize_t n = ::read(fd, in.data(), in.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::fprintf(stderr, "batch_io_floor: %s: %s\n", argv[1], std::strerror(errno));
            return 4;
        }
        if (n == 0) break;
        for (const char* p = in.data(); (p = static_cast<const char*>(std::memchr(p, '\n', in.data() + n - p))); ++p)
            ++lines;
        // The output grows with the input, as the results follow the rows.
        for (ssize_t k = 0; k < n && written < bytes;) {
            const std::size_t take = std::min<std::size_t>(
                {static_cast<std::size_t>(n - k), kWrite - out.size(), static_cast<std::size_t>(bytes - written)});
            out.append(in.data() + k, take);
            k += static_cast<ssize_t>(take);
            written += take;
            if (out.size() == kWrite) {
                if (!writeAll(out.data(), out.size())) return 4;
                out.clear();
            }
        }
    }
    // An output longer than the table (results are longer than their rows) is filled up.
    while (written < bytes) {
        const std::size_t take = std::min<std::size_t>(kWrite - out.size(), static_cast<std::size_t>(bytes - written));
        out.append(take, 'x');
        written += take;
        if (out.size() == kWrite) {
            if (!writeAll(out.data(), out.size())) return 4;
            out.clear();
        }
    }
    if (!writeAll(out.data(), out.size())) return 4;
    ::close(fd);
    return lines > 0 ? 0 : 1;
}
