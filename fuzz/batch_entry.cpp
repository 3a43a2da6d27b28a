#include "batch_entry.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/batch.h"

namespace stavrex::fuzz {
namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

// The number of rows of a table, counted here on its own terms: records end at LF, CRLF
// or a lone CR outside quotes; a quote opens a quoted field only at the start of a field
// (after blanks); "" inside quotes is a quote. Blank records are no rows, the first
// other record is the header, and before it both ';' and ',' separate fields.
long rowsOfTable(std::string_view t) {
    if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
    char sep = 0;
    bool header = false;
    long rows = 0;
    std::size_t i = 0;
    while (i < t.size()) {
        enum { Start, Plain, Quoted, QuoteSeen } state = Start;
        bool blank = true;
        std::size_t start = i;
        for (; i < t.size(); ++i) {
            const char c = t[i];
            if ((c == '\n' || c == '\r') && state != Quoted) break;
            const bool isSep = sep ? c == sep : (c == ';' || c == ',');
            if (state == Start) {
                if (c == ' ' || c == '\t') continue;
                blank = false;
                state = c == '"' ? Quoted : isSep ? Start : Plain;
            } else if (state == Plain) {
                if (isSep) state = Start;
            } else if (state == Quoted) {
                if (c == '"') state = QuoteSeen;
            } else {
                state = c == '"' ? Quoted : isSep ? Start : Plain;
            }
        }
        const std::string_view record = t.substr(start, i - start);
        if (i < t.size()) i += (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ? 2 : 1;
        if (blank) continue;
        if (!header) {
            header = true;
            sep = record.find(';') != std::string_view::npos   ? ';'
                  : record.find(',') != std::string_view::npos ? ','
                                                               : ';';
            continue;
        }
        ++rows;
    }
    return rows;
}

// The records of the written table and the fields of each (only LF ends a record there).
struct Written {
    long records = 0;
    bool sameFieldCount = true;
    bool endsCleanly = true;
};
Written readWritten(std::string_view t, char sep) {
    Written w;
    bool quoted = false;
    long fields = 1, headerFields = -1;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (quoted) {
            if (c == '"') quoted = i + 1 < t.size() && t[i + 1] == '"' ? (++i, true) : false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == sep) {
            ++fields;
        } else if (c == '\n') {
            if (headerFields < 0) headerFields = fields;
            w.sameFieldCount &= fields == headerFields;
            ++w.records;
            fields = 1;
        }
    }
    w.endsCleanly = !quoted && (t.empty() || t.back() == '\n');
    return w;
}

}  // namespace

bool BatchEntry(const uint8_t* data, std::size_t size, const cli::CheckData& checkData) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    cli::BatchSettings settings;
    settings.lineLimit = 64;  // small, so that lines longer than the limit are met
    auto run = [&](int jobs, cli::BatchSummary& summary) {
        std::istringstream in(input);
        std::ostringstream out;
        settings.jobs = jobs;
        summary = cli::runBatch(in, out, checkData, cli::CommandLine{}, settings);
        return out.str();
    };
    cli::BatchSummary summary;
    std::string out;
    try {
        out = run(1, summary);
    } catch (const cli::UsageError&) {
        return false;  // the header was refused, before anything was written
    }
    require(!out.empty());
    const std::size_t headerEnd = out.find('\n');
    const std::string_view firstLine(out.data(), headerEnd);
    const char sep = firstLine.find(";status;") != std::string_view::npos ? ';' : ',';
    const Written w = readWritten(out, sep);
    // One output row for every input row, each with the header's fields.
    require(w.endsCleanly && w.sameFieldCount);
    require(w.records == summary.rows + 1);
    require(summary.rows == rowsOfTable(input));
    require(summary.errors + summary.notChecked <= summary.rows);
    // With several threads the table is the same, byte for byte.
    if (size % 8 == 0) {
        cli::BatchSummary parallel;
        require(run(3, parallel) == out);
        require(parallel.rows == summary.rows && parallel.exitStatus == summary.exitStatus);
    }
    return true;
}

}  // namespace stavrex::fuzz
