#pragma once
// Reading and writing the CSV tables of `stavrex-check --batch` (RFC 4180, with the
// leniency a spreadsheet's export needs). Standard library only.
//
// Reading is bounded: a record may be at most kBatchLineLimit bytes; a longer one is
// reported as such and skipped without being kept, so the memory used does not depend
// on the input.
//
// A byte order mark at the start is skipped. A record ends at LF, CRLF or a lone CR outside quotes. A field that begins
// with a double quote (after blanks) is quoted: it may hold the separator, line breaks and
// "" for one quote, and ends at the next single quote; anything after the closing
// quote up to the separator is kept as written. A quote elsewhere in a field is an
// ordinary character. Blanks and tabs around a field are dropped.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace stavrex::cli {

constexpr std::size_t kBatchLineLimit = std::size_t{1} << 20;  // 1 MiB

// Where the bytes of a table come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to n bytes into buf: the number read, 0 at the end, -1 on an error
    // (with the reason in errorText()).
    virtual long read(char* buf, std::size_t n) = 0;
    virtual std::string errorText() const = 0;
};

// A file descriptor, read with read(2) (not closed here).
class FdSource : public ByteSource {
public:
    explicit FdSource(int fd) : fd_(fd) {}
    long read(char* buf, std::size_t n) override;
    std::string errorText() const override;

private:
    int fd_;
    int errno_ = 0;
};

class StreamSource : public ByteSource {
public:
    explicit StreamSource(std::istream& in) : in_(in) {}
    long read(char* buf, std::size_t n) override;
    std::string errorText() const override { return "the stream could not be read"; }

private:
    std::istream& in_;
};

struct TableRecord {
    enum class Kind {
        Row,           // text holds the record, without its line end
        TooLong,       // longer than the limit; text is empty, the rest is skipped
        Unterminated,  // the input ended inside a quoted field; text holds what was read
    };
    Kind kind = Kind::Row;
    std::string_view text;  // valid until the next call of next()
    long line = 0;          // the line on which the record begins, from 1
};
// Records of nothing but blanks and tabs (blank lines) are not rows: next() skips them.

// Cuts a byte stream into records. The separator is needed because a quote opens a
// quoted field only at the start of a field; before it is known (the header), both ';'
// and ',' start a field.
class RecordReader {
public:
    explicit RecordReader(ByteSource& source, std::size_t limit = kBatchLineLimit);
    // A table that lies whole in memory: nothing is copied, and the texts of the records
    // stay valid as long as the memory does. mappedFile: the memory is a file mapped
    // read-only and private, whose pages release() may give back.
    explicit RecordReader(std::string_view whole, std::size_t limit = kBatchLineLimit, bool mappedFile = false);

    void setSeparator(char sep) { sep_ = sep; }

    // The next record; false at the end of the input or when reading failed (see failed()).
    bool next(TableRecord& r);

    // A run of whole lines that hold no quote and no CR, at most maxBytes long, from the
    // current position: text ends with the LF of its last line, firstLine is the number
    // of its first line. Such lines are records as they stand; forEachLineOfRun cuts
    // them. False when the next bytes are not such a line (next() reads them then).
    bool nextPlainRun(std::string_view& text, long& firstLine, std::size_t maxBytes);

    bool failed() const { return failed_; }
    std::string errorText() const { return source_ ? source_->errorText() : std::string(); }
    // The texts of the records stay valid to the end (a table in memory).
    bool texts() const { return !source_; }
    // A mapped file: the bytes before upTo (and before the current position) are done
    // with; their pages are given back to the system in steps of some MiB, so that the
    // memory the table takes does not grow with it. Nothing for a table read otherwise.
    void release(const char* upTo);
    const char* position() const { return data_ + begin_; }
    std::size_t limit() const { return limit_; }

private:
    bool fill();  // reads more bytes after end_; false at the end or on an error
    // Scans from scan_ for the end of the current record; true when found (recEnd_ and
    // next_ set), false when more bytes are needed.
    bool scan();
    bool isSeparator(char c) const { return sep_ ? c == sep_ : (c == ';' || c == ','); }

    ByteSource* source_;  // null: the table is in memory
    std::size_t limit_;
    std::vector<char> buf_;           // the bytes read from source_
    const char* data_;                // buf_ or the table in memory
    std::size_t size_ = 0;            // of the table in memory; end_ is the part of it scanned so far
    const char* released_ = nullptr;  // of a mapped file: the pages before it are given back
    std::size_t begin_ = 0;           // start of the current record in buf_
    std::size_t scan_ = 0;            // next byte to scan
    std::size_t end_ = 0;             // end of the bytes read
    std::size_t recEnd_ = 0, next_ = 0;
    char sep_ = 0;
    bool eof_ = false, failed_ = false;
    bool skipping_ = false;  // the rest of a record that was too long
    bool bomChecked_ = false;
    long line_ = 1;  // line of the next byte to scan
    long recordLine_ = 1;
    // Scanner state within the current record.
    enum class State : std::uint8_t { FieldStart, Unquoted, Quoted, QuoteInQuoted } state_ = State::FieldStart;
    bool pendingCr_ = false;  // a CR ended the record; a LF right after it belongs to it
    bool onlyBlanks_ = true;
    bool crInQuotes_ = false;  // the last byte in quotes was a CR (a LF after it is the same line break)
};

// The fields of one record. Unquoted fields point into the record; quoted ones with a
// doubled quote are unescaped into storage kept by the caller. At most `keep` fields
// are stored; the count goes on beyond them.
struct SplitFields {
    std::vector<std::string_view> fields;
    std::size_t count = 0;
    std::string storage;
    // The record holds no quote, blank or tab: written out again, its fields are the
    // record itself.
    bool plain = false;
};
void splitRecord(std::string_view record, char sep, std::size_t keep, SplitFields& out);

// Calls f(kind, text, line) for every record of a run of nextPlainRun, as next() would
// give them: blank lines are skipped, a line longer than limit is TooLong.
template <typename F>
void forEachLineOfRun(std::string_view run, long firstLine, std::size_t limit, F&& f) {
    const char* p = run.data();
    const char* const end = p + run.size();
    long line = firstLine;
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!lf) lf = end;
        const std::string_view text(p, static_cast<std::size_t>(lf - p));
        bool blank = true;
        for (const char c : text) {
            if (c != ' ' && c != '\t') {
                blank = false;
                break;
            }
        }
        if (!blank) {
            if (text.size() > limit)
                f(TableRecord::Kind::TooLong, std::string_view(), line);
            else
                f(TableRecord::Kind::Row, text, line);
        }
        ++line;
        p = lf + 1;
    }
}

// Appends a field, in quotes when it holds the separator, a quote or a line break.
void appendCsvField(std::string& out, std::string_view text, char sep);

char detectSeparator(std::string_view header);

}  // namespace stavrex::cli
