#include "cli/batch_table.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace stavrex::cli {
namespace {

constexpr std::size_t kReadChunk = std::size_t{64} << 10;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::uintptr_t pageSize() {
    static const auto size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

const char* pageStart(const char* p) {
    return reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(p) & ~(pageSize() - 1));
}

}  // namespace

long FdSource::read(char* buf, std::size_t n) {
    for (;;) {
        const ssize_t r = ::read(fd_, buf, n);
        if (r >= 0) return static_cast<long>(r);
        if (errno == EINTR) continue;
        errno_ = errno;
        return -1;
    }
}

std::string FdSource::errorText() const { return std::strerror(errno_); }

long StreamSource::read(char* buf, std::size_t n) {
    in_.read(buf, static_cast<std::streamsize>(n));
    const std::streamsize got = in_.gcount();
    if (got > 0) return static_cast<long>(got);
    return in_.bad() ? -1 : 0;
}

RecordReader::RecordReader(ByteSource& source, std::size_t limit)
    : source_(&source), limit_(limit), buf_(limit + kReadChunk + 1), data_(buf_.data()) {}

RecordReader::RecordReader(std::string_view whole, std::size_t limit, bool mappedFile)
    : source_(nullptr), limit_(limit), data_(whole.data()), size_(whole.size()) {
    // The page that holds the first byte may hold bytes before the table: it stays.
    if (mappedFile) released_ = pageStart(data_ + pageSize() - 1);
}

void RecordReader::release(const char* upTo) {
    constexpr std::size_t kStep = std::size_t{16} << 20;
    if (!released_) return;
    upTo = std::min(upTo, position());
    const char* to = pageStart(upTo);
    if (to <= released_ || static_cast<std::size_t>(to - released_) < kStep) return;
    ::madvise(const_cast<char*>(released_), static_cast<std::size_t>(to - released_), MADV_DONTNEED);
    released_ = to;
}

bool RecordReader::fill() {
    if (eof_ || failed_) return false;
    if (skipping_) begin_ = scan_;  // the bytes of a record too long are not kept
    if (!source_) {
        // A table in memory is scanned as a stream is read, so that a record too long is
        // found and skipped as there (and the pages it took are given back as it goes).
        if (end_ == size_) {
            eof_ = true;
            return false;
        }
        if (skipping_) release(data_ + begin_);
        end_ = std::min(size_, std::max(end_ + kReadChunk, begin_ + limit_ + kReadChunk));
        return true;
    }
    if (buf_.size() - end_ < kReadChunk && begin_ > 0) {
        std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
        scan_ -= begin_;
        end_ -= begin_;
        begin_ = 0;
    }
    const long got = source_->read(buf_.data() + end_, buf_.size() - end_);
    if (got < 0) {
        failed_ = true;
        return false;
    }
    if (got == 0) {
        eof_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(got);
    return true;
}

bool RecordReader::scan() {
    const char* b = data_;
    std::size_t i = scan_;
    if (pendingCr_ && i < end_) {
        // The LF of a CRLF whose CR ended the previous record.
        pendingCr_ = false;
        if (b[i] == '\n') {
            ++i;
            begin_ = i;
        }
    }
    if (i == begin_ && !pendingCr_) {
        // Most records are one line without quotes or CR: find its LF at once, and take
        // the byte by byte way only when the line holds one of them.
        const void* lf = std::memchr(b + i, '\n', end_ - i);
        if (lf) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - b);
            if (!std::memchr(b + i, '"', at - i) && !std::memchr(b + i, '\r', at - i)) {
                std::size_t k = i;
                while (k < at && isBlank(b[k])) ++k;
                onlyBlanks_ = k == at;
                ++line_;
                recEnd_ = at;
                next_ = at + 1;
                scan_ = at;
                return true;
            }
        }
    }
    State st = state_;
    for (; i < end_; ++i) {
        const char c = b[i];
        if (c == '\n' || c == '\r') {
            // A line break: the end of the record, unless it is inside quotes. A CRLF inside
            // quotes is one line.
            if (st != State::Quoted) {
                ++line_;
                recEnd_ = i;
                next_ = i + 1;
                pendingCr_ = c == '\r';
                state_ = st;
                scan_ = i;
                return true;
            }
            if (!(c == '\n' && crInQuotes_)) ++line_;
            crInQuotes_ = c == '\r';
            continue;
        }
        switch (st) {
        case State::FieldStart:
            if (isBlank(c)) break;
            onlyBlanks_ = false;
            if (c == '"')
                st = State::Quoted;
            else if (!isSeparator(c))
                st = State::Unquoted;
            break;
        case State::Unquoted:
            if (isSeparator(c)) st = State::FieldStart;
            break;
        case State::Quoted:
            if (c == '"') st = State::QuoteInQuoted;
            crInQuotes_ = false;
            break;
        case State::QuoteInQuoted:
            if (c == '"')
                st = State::Quoted;  // "" stands for one quote
            else
                st = isSeparator(c) ? State::FieldStart : State::Unquoted;
            break;
        }
    }
    state_ = st;
    scan_ = i;
    return false;
}

bool RecordReader::next(TableRecord& r) {
    if (!bomChecked_) {
        // A spreadsheet's byte order mark before the header is no part of it.
        while (end_ < 3 && fill()) {
        }
        if (end_ >= 3 && std::memcmp(data_, "\xEF\xBB\xBF", 3) == 0) begin_ = scan_ = 3;
        bomChecked_ = true;
    }
    for (;;) {
        // A new record begins at begin_ == scan_.
        recordLine_ = line_;
        state_ = State::FieldStart;
        onlyBlanks_ = true;
        bool found = false;
        bool tooLong = false;
        bool blanksOverLimit = false;  // the record began with more blanks than the limit
        for (;;) {
            if (scan()) {
                found = true;
                break;
            }
            if (!skipping_ && scan_ - begin_ > limit_) {
                if (onlyBlanks_ && state_ == State::FieldStart) {
                    // Nothing but blanks so far: a blank line is no row however long it is,
                    // with or without its line end, so its bytes need not be kept. Should a
                    // byte that is not a blank follow, the record is too long.
                    blanksOverLimit = true;
                    begin_ = scan_;
                    if (!fill()) break;
                    continue;
                }
                tooLong = true;
                break;
            }
            if (!fill()) break;
        }
        if (tooLong) {
            // Report it now (an endless line would otherwise give no answer) and skip the
            // rest of it on the next call.
            skipping_ = true;
            r.kind = TableRecord::Kind::TooLong;
            r.text = {};
            r.line = recordLine_;
            return true;
        }
        if (skipping_) {
            // The end of a record that was too long (or the end of the input inside it).
            skipping_ = false;
            if (!found) return false;
            begin_ = scan_ = next_;
            // The state and line_ carry on from the skipped record.
            continue;
        }
        if (!found) {
            if (failed_ || scan_ == begin_) return false;
            if (state_ == State::Quoted) {
                r.kind = TableRecord::Kind::Unterminated;
                r.text = std::string_view(data_ + begin_, scan_ - begin_);
                r.line = recordLine_;
                begin_ = scan_;
                return true;
            }
            recEnd_ = next_ = scan_;
            // The last line has no line end.
        }
        const std::size_t start = begin_;
        const bool blank = onlyBlanks_;
        begin_ = scan_ = next_;
        if (blank) {
            if (!found) return false;
            continue;
        }
        if (blanksOverLimit || recEnd_ - start > limit_) {
            r.kind = TableRecord::Kind::TooLong;
            r.text = {};
            r.line = recordLine_;
            return true;
        }
        r.kind = TableRecord::Kind::Row;
        r.text = std::string_view(data_ + start, recEnd_ - start);
        r.line = recordLine_;
        return true;
    }
}

bool RecordReader::nextPlainRun(std::string_view& text, long& firstLine, std::size_t maxBytes) {
    if (!bomChecked_ || skipping_ || pendingCr_ || sep_ == 0) return false;
    if (scan_ != begin_) return false;
    if (end_ - begin_ < std::min(maxBytes, limit_) && !eof_) fill();
    const char* b = data_ + begin_;
    std::size_t n = std::min(end_ - begin_, maxBytes);
    if (const void* q = std::memchr(b, '"', n)) n = static_cast<std::size_t>(static_cast<const char*>(q) - b);
    if (const void* cr = std::memchr(b, '\r', n)) n = static_cast<std::size_t>(static_cast<const char*>(cr) - b);
    const void* lf = n ? memrchr(b, '\n', n) : nullptr;
    if (!lf) return false;
    n = static_cast<std::size_t>(static_cast<const char*>(lf) - b) + 1;
    text = std::string_view(b, n);
    firstLine = line_;
    line_ += static_cast<long>(std::count(b, b + n, '\n'));
    begin_ = scan_ = begin_ + n;
    return true;
}

void splitRecord(std::string_view record, char sep, std::size_t keep, SplitFields& out) {
    out.fields.clear();
    out.count = 0;
    out.storage.clear();
    const char* p = record.data();
    const std::size_t n = record.size();
    {
        // Most records hold nothing to unquote or trim: their fields lie between the
        // separators. One pass finds them, and gives up at the first quote or blank.
        std::size_t start = 0;
        std::size_t i = 0;
        for (; i < n; ++i) {
            const char c = p[i];
            if (c == sep) {
                if (out.count < keep) out.fields.emplace_back(p + start, i - start);
                ++out.count;
                start = i + 1;
            } else if (c == '"' || c == ' ' || c == '\t') {
                break;
            }
        }
        if (i == n) {
            if (out.count < keep) out.fields.emplace_back(p + start, n - start);
            ++out.count;
            out.plain = true;
            return;
        }
        out.fields.clear();
        out.count = 0;
    }
    out.plain = false;
    // Unescaped fields are written here; the views into it stay valid because it never
    // grows beyond the record.
    if (out.storage.capacity() < record.size()) out.storage.reserve(record.size());
    std::size_t i = 0;
    for (;;) {
        while (i < n && isBlank(p[i])) ++i;
        std::string_view field;
        if (i < n && p[i] == '"') {
            const std::size_t open = ++i;
            bool escaped = false;
            while (i < n) {
                if (p[i] == '"') {
                    if (i + 1 < n && p[i + 1] == '"') {
                        escaped = true;
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            const std::size_t close = i;
            if (i < n) ++i;  // the closing quote
            std::size_t end = i;
            while (end < n && p[end] != sep) ++end;
            std::size_t tailEnd = end;
            while (tailEnd > i && isBlank(p[tailEnd - 1])) --tailEnd;
            std::size_t tailBegin = i;
            while (tailBegin < tailEnd && isBlank(p[tailBegin])) ++tailBegin;
            if (!escaped && tailBegin == tailEnd) {
                field = std::string_view(p + open, close - open);
            } else if (out.count < keep) {
                const std::size_t at = out.storage.size();
                for (std::size_t k = open; k < close; ++k) {
                    out.storage.push_back(p[k]);
                    if (p[k] == '"') ++k;  // the second of a doubled quote
                }
                out.storage.append(p + tailBegin, tailEnd - tailBegin);
                field = std::string_view(out.storage.data() + at, out.storage.size() - at);
            }
            i = end;
        } else {
            std::size_t end = i;
            while (end < n && p[end] != sep) ++end;
            std::size_t last = end;
            while (last > i && isBlank(p[last - 1])) --last;
            field = std::string_view(p + i, last - i);
            i = end;
        }
        if (out.count < keep) out.fields.push_back(field);
        ++out.count;
        if (i >= n) break;
        ++i;  // the separator
    }
}

void appendCsvField(std::string& out, std::string_view text, char sep) {
    bool quote = false;
    for (char c : text) quote |= (c == sep) | (c == '"') | (c == '\n') | (c == '\r');
    if (!quote) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

char detectSeparator(std::string_view header) {
    if (header.find(';') != std::string_view::npos) return ';';
    if (header.find(',') != std::string_view::npos) return ',';
    return ';';
}

}  // namespace stavrex::cli
