// stavrex-check --batch: one result row per input row, each column checked as the
// single-column checker checks it, bad rows reported without stopping the run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "calc/recalculate.h"
#include "cli/batch.h"
#include "cli/check_column.h"
#include "cli/check_options.h"
#include "batch_entry.h"
#include "process_runner.h"

namespace stavrex::cli {
namespace {

const CheckData& shippedData() {
    static const CheckData d = [] {
        CheckData x;
        std::string error;
        const char* share = std::getenv("STAVREX_BUILD_SHARE");
        EXPECT_TRUE(share && loadCheckData(share, x, &error)) << error;
        return x;
    }();
    return d;
}

// Splits one CSV line; a quoted field may hold the separator, "" is one quote.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                out.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                out.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == sep) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

struct Table {
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;  // by column name
};

Table parseOutput(const std::string& text, char sep) {
    Table t;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    t.header = split(line, sep);
    while (std::getline(in, line)) {
        const std::vector<std::string> f = split(line, sep);
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < t.header.size() && i < f.size(); ++i) row[t.header[i]] = f[i];
        t.rows.push_back(row);
    }
    return t;
}

struct BatchRun {
    BatchSummary summary;
    std::string out;
};

BatchRun runText(const std::string& csv, const std::vector<std::string>& baseArgs = {},
                 const BatchSettings& settings = {}) {
    std::istringstream in(csv);
    std::ostringstream out;
    BatchRun r;
    r.summary = runBatch(in, out, shippedData(), parseCommandLine(baseArgs), settings);
    r.out = out.str();
    // A table in memory (a mapped file), read in place, gives the same bytes and counts.
    std::ostringstream inPlace;
    const BatchSummary s =
        runBatch(std::string_view(csv), inPlace, shippedData(), parseCommandLine(baseArgs), settings);
    EXPECT_TRUE(inPlace.str() == r.out) << "the table read in place differs, --jobs " << settings.jobs;
    EXPECT_EQ(std::tie(s.rows, s.errors, s.notChecked, s.exceeded, s.exitStatus, s.readFailed),
              std::tie(r.summary.rows, r.summary.errors, r.summary.notChecked, r.summary.exceeded, r.summary.exitStatus,
                       r.summary.readFailed));
    return r;
}

// The records of a CSV text as RFC 4180 reads them (LF or CRLF line ends; a quoted
// field may hold line breaks, the separator and "" for a quote).
std::vector<std::vector<std::string>> parseRecords(const std::string& text, char sep) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record(1);
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                record.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                record.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == sep) {
            record.emplace_back();
        } else if (c == '\n') {
            records.push_back(record);
            record.assign(1, std::string());
        } else {
            record.back() += c;
        }
    }
    EXPECT_FALSE(quoted) << "the output ends inside quotes";
    EXPECT_TRUE(record.size() == 1 && record[0].empty()) << "the output does not end with a line end";
    return records;
}

// What the single-column checker gives for the same inputs, in the batch's form.
std::map<std::string, std::string> singleColumn(const std::vector<std::string>& args) {
    const CheckResult r = checkColumn(shippedData(), parseCommandLine(args));
    std::map<std::string, std::string> m;
    m["exit"] = std::to_string(exitCode(r));
    std::ostringstream uf;
    for (const CheckLine& c : r.checks) uf << c.equation << "=" << c.Uf << " ";
    m["checks"] = uf.str();
    return m;
}

std::string checksOfRow(const std::map<std::string, std::string>& row) {
    static const std::vector<std::pair<const char*, const char*>> columns = {
        {"Uf_619", "6.19"},    {"Uf_620", "6.20"},      {"Uf_623", "6.23"}, {"Uf_624", "6.24"},
        {"Uf_top", "6.3 top"}, {"Uf_bunn", "6.3 base"}, {"Uf_635", "6.35"}};
    std::ostringstream uf;
    for (const auto& [name, equation] : columns) {
        std::string v = row.at(name);
        std::replace(v.begin(), v.end(), ',', '.');  // a table with decimal commas gets them back
        if (!v.empty()) uf << equation << "=" << std::stof(v) << " ";
    }
    return uf.str();
}

int exitOfStatus(const std::map<std::string, std::string>& row) {
    const std::string& s = row.at("status");
    if (s == "error") return 2;
    if (s == "refused" || s == "fault" || s == "not checked") return 3;
    // The row's one verdict, as the exit status of a single check gives it.
    return row.at("verdict") == "NOT OK" ? 1 : 0;
}

// Every row of a varied table gives what the single-column checker gives for it; the
// order of the rows does not matter, because each starts from the default project (a
// row that sets many inputs is followed by rows that set few).
TEST(Batch, EveryRowIsCheckedAsTheSingleColumnCheckerChecksIt) {
    const std::vector<std::string> names = {"material",     "section", "b",           "h", "d",  "Ly", "Lz",
                                            "case-z",       "ltb",     "language",    "N", "My", "Mz", "load-duration",
                                            "gamma-timber", "ksys",    "material-top"};
    const std::vector<std::vector<std::string>> rows = {
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "C24"},  // the default project
        {"GL30c", "circle", "", "", "200", "6", "3", "5", "", "Nor", "80", "4", "2,5", "5", "", "", "C14"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "C24"},  // as the first row
        {"C30", "rect", "115", "225", "", "3.6", "1.8", "", "off", "", "40", "-6", "", "1", "1.4", "1.1", ""},
        {"C30", "rect", "115", "225", "", "3.6", "1.8", "", "on", "", "40", "-6", "", "1", "1.4", "1.1", ""},
        {"C18", "", "48", "98", "", "4.8", "4.8", "", "", "", "300", "20", "3", "", "", "", ""},  // far beyond 1.0
        {"D30", "", "90", "90", "", "0", "0", "", "", "", "1", "0", "", "", "", "", ""},          // no buckling
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "C24"},
    };
    std::string csv;
    for (std::size_t i = 0; i < names.size(); ++i) csv += (i ? ";" : "") + names[i];
    csv += "\n";
    for (const auto& r : rows) {
        for (std::size_t i = 0; i < r.size(); ++i) csv += (i ? ";" : "") + r[i];
        csv += "\n";
    }
    const BatchRun run = runText(csv);
    const Table t = parseOutput(run.out, ';');
    ASSERT_EQ(t.rows.size(), rows.size());
    EXPECT_EQ(run.summary.rows, static_cast<long>(rows.size()));
    int worst = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::vector<std::string> args;
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(t.rows[k].at(names[i]), rows[k][i]) << "row " << k << " echoes its inputs";
            if (!rows[k][i].empty()) args.insert(args.end(), {"--" + names[i], rows[k][i]});
        }
        const auto single = singleColumn(args);
        EXPECT_EQ(t.rows[k].at("status"), "ok") << "row " << k << ": " << t.rows[k].at("reason");
        EXPECT_EQ(checksOfRow(t.rows[k]), single.at("checks")) << "row " << k;
        EXPECT_EQ(std::to_string(exitOfStatus(t.rows[k])), single.at("exit")) << "row " << k;
        worst = std::max(worst, exitOfStatus(t.rows[k]));
    }
    EXPECT_EQ(t.rows[0].at("Uf_623"), t.rows[2].at("Uf_623"));
    EXPECT_EQ(t.rows[0].at("Uf_635"), t.rows[7].at("Uf_635"));
    EXPECT_EQ(run.summary.exitStatus, worst);
    EXPECT_EQ(worst, 1);
}

TEST(Batch, BadRowsAreReportedAndTheRunGoesOn) {
    const BatchRun run = runText(
        "material;b;h;N;My\n"
        "C24;90;135;5;1\n"
        "C24;-5;135;5;1\n"    // refused by the field of b
        "C99;90;135;5;1\n"    // unknown material
        "C24;90;abc;5;1\n"    // not a number
        "C24;200;135;5;1\n"   // the recalculation refuses b > h
        "C24;90;135\n"        // too few fields
        "\n"                  // a blank line is no row
        "C24;90;135;5;1;7\n"  // too many fields
        "C24;90;135;5;1\n");
    const Table t = parseOutput(run.out, ';');
    ASSERT_EQ(t.rows.size(), 8u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ok", ""},
        {"error", "--b -5: refused, the rule is b > 0"},
        {"error", "C99"},
        {"error", "--h abc: not a number"},
        {"refused", "h >= b"},
        {"error", "the row has 3 fields, the header 5"},
        {"error", "the row has 6 fields, the header 5"},
        {"ok", ""},
    };
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(t.rows[k].at("status"), expected[k].first) << "row " << k;
        EXPECT_NE(t.rows[k].at("reason").find(expected[k].second), std::string::npos)
            << "row " << k << ": " << t.rows[k].at("reason");
        const bool checked = expected[k].first == "ok";
        EXPECT_EQ(t.rows[k].at("Uf_623").empty(), !checked) << "row " << k;
        EXPECT_EQ(t.rows[k].at("governing").empty(), !checked) << "row " << k;
    }
    EXPECT_EQ(t.rows[7].at("Uf_623"), t.rows[0].at("Uf_623"));
    EXPECT_EQ(t.rows[0].at("governing"), "6.24");
    EXPECT_EQ(run.summary.rows, 8);
    EXPECT_EQ(run.summary.errors, 5);
    EXPECT_EQ(run.summary.notChecked, 1);
    EXPECT_EQ(run.summary.exitStatus, 3);
}

TEST(Batch, CommaSeparatedTableFromASpreadsheet) {
    // Byte order mark, CRLF line ends, quoted names and a decimal comma in quotes.
    const BatchRun run = runText(
        "\xEF\xBB\xBF\"material\",b,h,N,\"My\"\r\n"
        "C24,90,135,\"5,5\",1\r\n"
        "C24,90,135,5.5,1\r\n"
        "C99,90,135,5,1\r\n");
    const Table t = parseOutput(run.out, ',');
    ASSERT_EQ(t.header.size(), 5u + 19u);  // the inputs, status, reason, 14 Uf, Uf_max, governing, verdict
    EXPECT_EQ(t.header[0], "material");
    EXPECT_EQ(t.header[5], "status");
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].at("status"), "ok");
    EXPECT_EQ(t.rows[0].at("N"), "5,5");
    EXPECT_NE(run.out.find("C24,90,135,\"5,5\",1,ok,"), std::string::npos) << "quoted again for the comma";
    EXPECT_EQ(t.rows[0].at("Uf_624"), t.rows[1].at("Uf_624"));
    EXPECT_EQ(t.rows[2].at("status"), "error");
    // The reason lists the known materials with commas: it is quoted as a whole.
    EXPECT_NE(run.out.find("C99,90,135,5,1,error,\"--material C99: unknown material; known materials: C14, C16"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.summary.exitStatus, 2);
}

// The results take the table's decimal mark: the first row with a fraction in a number
// decides (rows before it without one are written with it too), whatever the jobs.
TEST(Batch, ResultsAreWrittenWithTheDecimalMarkOfTheTable) {
    struct Case {
        const char* name;
        std::string csv;
        char sep;
        bool comma;
    };
    const std::string intRows = "C24;90;135;5;1\nC24;90;135;x;1\n";
    const std::vector<Case> cases = {
        {"decimal comma", "material;b;h;N;My\n" + intRows + "C24;90;135;5,5;1\nGL30C;140;270;80,25;6\n", ';', true},
        {"quoted comma", "material;b;h;N;My\n" + intRows + "C24;90;135;\"5,5\";1\n", ';', true},
        {"decimal point", "material;b;h;N;My\n" + intRows + "C24;90;135;5.5;1\nC24;90;135;5,5;1\n", ';', false},
        {"no fraction", "material;b;h;N;My\n" + intRows, ';', false},
        {"comma separated", "material,b,h,N,My\nC24,90,135,\"5,5\",1\n", ',', false},
    };
    for (const Case& c : cases) {
        BatchSettings four;
        four.jobs = 4;
        const BatchRun one = runText(c.csv);
        EXPECT_EQ(runText(c.csv, {}, four).out, one.out) << c.name;
        const Table t = parseOutput(one.out, c.sep);
        ASSERT_GE(t.rows.size(), 1u) << c.name;
        const std::string& uf = t.rows[0].at("Uf_max");
        ASSERT_FALSE(uf.empty()) << c.name;
        EXPECT_EQ(uf.find(c.comma ? '.' : ','), std::string::npos) << c.name << ": " << uf;
        EXPECT_NE(uf.find(c.comma ? ',' : '.'), std::string::npos) << c.name << ": " << uf;
        for (const auto& row : t.rows) {
            for (const auto& [column, value] : row) {
                if (column.rfind("Uf_", 0) == 0) {
                    EXPECT_EQ(value.find(c.comma ? '.' : ','), std::string::npos) << c.name << " " << column;
                }
            }
        }
        // The inputs and the reasons stay as given.
        if (c.comma) {
            EXPECT_NE(one.out.find("C24;90;135;5,5;1;ok;"), std::string::npos) << one.out;
        }
    }
    // The comma table reads back as the point table does.
    const Table comma = parseOutput(runText("material;b;h;N;My\nC24;90;135;5,5;1\n").out, ';');
    const Table point = parseOutput(runText("material;b;h;N;My\nC24;90;135;5.5;1\n").out, ';');
    std::string ufComma = comma.rows[0].at("Uf_max");
    std::replace(ufComma.begin(), ufComma.end(), ',', '.');
    EXPECT_EQ(ufComma, point.rows[0].at("Uf_max"));
}

TEST(Batch, OptionsOfTheCommandLineApplyToEveryRowUnderTheRowsOwn) {
    const BatchRun withBase = runText("b;h\n90;135\n;200\n", {"--N", "40", "--h", "180"});
    const BatchRun explicitRows = runText("b;h;N\n90;135;40\n;200;40\n");
    EXPECT_EQ(parseOutput(withBase.out, ';').rows.at(0).at("Uf_624"),
              parseOutput(explicitRows.out, ';').rows.at(0).at("Uf_624"));
    EXPECT_EQ(parseOutput(withBase.out, ';').rows.at(1).at("Uf_624"),
              parseOutput(explicitRows.out, ';').rows.at(1).at("Uf_624"));

    // Setup values (partial factors, language) of the command line, under a row's own.
    const Table setupBase = parseOutput(runText("b;gamma-timber\n90;\n90;1.2\n", {"--gamma-timber", "1.5"}).out, ';');
    const Table setupRows = parseOutput(runText("b;gamma-timber\n90;1.5\n90;1.2\n").out, ';');
    EXPECT_EQ(setupBase.rows.at(0).at("Uf_624"), setupRows.rows.at(0).at("Uf_624"));
    EXPECT_EQ(setupBase.rows.at(1).at("Uf_624"), setupRows.rows.at(1).at("Uf_624"));
    EXPECT_NE(setupBase.rows.at(0).at("Uf_624"), setupBase.rows.at(1).at("Uf_624"));
}

TEST(Batch, HeaderThatNamesNoInputIsAUsageError) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty"},
        {"\n\n", "empty"},
        {"b;width;h\n90;1;135\n", "\"width\" is not an input"},
        {"b;json\n90;1\n", "\"json\" is not an input"},
        {"b;data-folder\n90;x\n", "\"data-folder\" is not an input"},
        {"b;--b\n90;100\n", "given twice"},
        {"b;;h\n90;;135\n", "column 2 of the header has no name"},
        {std::string("b;h\0x\n90;135\n", 13), "column 2 of the header holds a control character (0x00)"},
        {"b;\"h\nN\"\n90;135\n", "column 2 of the header holds a control character (0x0A)"},
        {"b;h\x1B\n90;135\n", "column 2 of the header holds a control character (0x1B)"},
        {"b;\"h\n90;135\n", "the header (line 1) ends inside a quoted field"},
        {"\n\nb;" + std::string(kBatchLineLimit, 'h') + "\n90;135\n", "the header (line 3) is longer than 1 MiB"},
    };
    for (const auto& [csv, message] : cases) {
        try {
            runText(csv);
            ADD_FAILURE() << "no usage error for: " << csv;
        } catch (const UsageError& e) {
            EXPECT_NE(e.message.find(message), std::string::npos) << e.message;
        }
    }
    // Names may carry their dashes and differ in case.
    EXPECT_EQ(parseOutput(runText("--b;LY;n\n90;4;5\n").out, ';').rows.at(0).at("status"), "ok");
}

// RFC 4180 and bounded reading: every input row, however damaged, gives exactly one
// output row in its place, and the rows after it are checked as usual.
TEST(Batch, EveryInputRowGivesOneOutputRow) {
    struct Row {
        std::string status;
        std::string reason;             // a part of it
        std::vector<std::string> echo;  // the fields as given (material, b, h)
    };
    const std::string tooLong = "C24;" + std::string(200, '9') + ";135";
    const std::string input =
        "material;b;h\n"
        "\"C;24\";90;135\n"     // 2: the separator in quotes
        "\"C\"\"24\";90;135\n"  // 3: a doubled quote
        "\"C\n24\";90;135\n"    // 4-5: a line break in quotes
        "C24;90;135\r"          // 6: a CR-only line end
        "C24;\"9,0\";135\r\n"   // 7: CRLF; a comma is no separator here
        ";;\n"                  // 8: a row of empty fields
        "  \n"                  // 9: a blank line is no row
        + tooLong +
        "\n"                // 10: longer than the limit below
        "C24;90;\"135\"\n"  // 11: a quoted number
        "C24;90;\"13\n5";   // 12-13: the quote is not closed at the end
    const std::vector<Row> expected = {
        {"error", "--material C;24: unknown material", {"C;24", "90", "135"}},
        {"error", "--material C\"24: unknown material", {"C\"24", "90", "135"}},
        {"error", "--material C\n24: unknown material", {"C\n24", "90", "135"}},
        {"ok", "", {"C24", "90", "135"}},
        {"ok", "", {"C24", "9,0", "135"}},
        {"error", "no values", {"", "", ""}},
        {"error", "line 10 is longer than 64 bytes and was not read", {"", "", ""}},
        {"ok", "", {"C24", "90", "135"}},
        {"error", "line 12: a quoted field is not closed before the end of the table", {"", "", ""}},
    };
    BatchSettings small;
    small.lineLimit = 64;
    const BatchRun run = runText(input, {}, small);
    const auto records = parseRecords(run.out, ';');
    ASSERT_EQ(records.size(), expected.size() + 1) << run.out;
    EXPECT_EQ(run.summary.rows, static_cast<long>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const std::vector<std::string>& r = records[k + 1];
        ASSERT_EQ(r.size(), records[0].size()) << "row " << k;
        EXPECT_EQ(std::vector<std::string>(r.begin(), r.begin() + 3), expected[k].echo) << "row " << k;
        EXPECT_EQ(r[3], expected[k].status) << "row " << k << ": " << r[4];
        EXPECT_NE(r[4].find(expected[k].reason), std::string::npos) << "row " << k << ": " << r[4];
    }
    EXPECT_EQ(records[4][6], records[8][6]) << "Uf_623 of the same column";
    EXPECT_EQ(run.summary.errors, 6);

    // With several threads the output is the same, byte for byte, and so is the summary.
    for (const int jobs : {2, 4}) {
        BatchSettings parallel = small;
        parallel.jobs = jobs;
        const BatchRun p = runText(input, {}, parallel);
        EXPECT_EQ(p.out, run.out) << "--jobs " << jobs;
        EXPECT_EQ(p.summary.rows, run.summary.rows);
        EXPECT_EQ(p.summary.errors, run.summary.errors);
        EXPECT_EQ(p.summary.exitStatus, run.summary.exitStatus);
    }
}

// Thousands of rows of every status cut into many pieces: --jobs 4 writes the bytes of
// --jobs 1, with and without fire design.
TEST(Batch, FourJobsWriteTheBytesOfOne) {
    const std::vector<std::string> rows = {
        "C24;90;135;5;1",       "GL30C;140;270;80;6", "C24;-5;135;5;1", "C99;90;135;5;1",
        "C24;200;135;5;1",      "C18;48;98;300;20",   "C24;90",         ";;;;",
        "C24;90;135;\"5,5\";1", "D30;90;90;1;0"};
    std::string csv = "material;b;h;N;My\n";
    for (int k = 0; k < 6000; ++k) csv += rows[static_cast<std::size_t>(k * 7 % 11) % rows.size()] + "\n";
    BatchSettings one, four;
    four.jobs = 4;
    const BatchRun a = runText(csv, {}, one);
    const BatchRun b = runText(csv, {}, four);
    EXPECT_EQ(a.summary.rows, 6000);
    EXPECT_GT(a.summary.errors, 0);
    EXPECT_GT(a.summary.notChecked, 0);
    EXPECT_GT(a.summary.exceeded, 0);
    EXPECT_TRUE(a.out == b.out) << "the tables differ";
    // Batches one after another in one process, on other numbers of threads, write the
    // same bytes.
    for (const int jobs : {2, 7, 3}) {
        BatchSettings n;
        n.jobs = jobs;
        EXPECT_TRUE(runText(csv, {}, n).out == a.out) << "the table of " << jobs << " jobs differs";
    }
    // A table of one chunk (checked by the thread that reads it) and one of two.
    for (const std::size_t lines : {100, 1500}) {
        std::size_t end = 0;
        for (std::size_t k = 0; k <= lines; ++k) end = csv.find('\n', end) + 1;
        const std::string part = csv.substr(0, end);
        EXPECT_TRUE(runText(part, {}, four).out == runText(part, {}, one).out) << lines << " rows differ";
    }
    EXPECT_EQ(b.summary.rows, a.summary.rows);
    EXPECT_EQ(b.summary.errors, a.summary.errors);
    EXPECT_EQ(b.summary.notChecked, a.summary.notChecked);
    EXPECT_EQ(b.summary.exitStatus, a.summary.exitStatus);

    // Fire rows among rows without fire, refused and bad ones: a worker meets other
    // predecessors than the single thread does, so anything one row leaves behind for
    // the next (a fire value, a refusal) would show as a difference.
    const std::vector<std::string> fireRows = {"GL30C;140;270;100;5;30;;", "GL30C;140;270;100;5;30;0.7;",
                                               "C24;90;135;5;1;60;;",      "K-bjelke;200;300;10;1;30;;",
                                               "C24;90;135;5;1;;0.7;",     "GL30C;140;270;100;5;;;",
                                               "GL24H;115;225;40;2;45;;1", "C24;90;x;5;1;30;;"};
    std::string fire = "material;b;h;N;My;fire;eta-fi;fire-exposed-b\n";
    for (int k = 0; k < 6000; ++k) fire += fireRows[static_cast<std::size_t>(k * 5 % 13) % fireRows.size()] + "\n";
    const BatchRun c = runText(fire, {}, one);
    const BatchRun d = runText(fire, {}, four);
    EXPECT_EQ(c.summary.rows, 6000);
    EXPECT_GT(c.summary.errors, 0);
    EXPECT_GT(c.summary.exceeded, 0);
    EXPECT_TRUE(c.out == d.out) << "the fire tables differ";
    EXPECT_EQ(d.summary.errors, c.summary.errors);
    EXPECT_EQ(d.summary.exitStatus, c.summary.exitStatus);
}

// The rows of a batch share the texts of the project and the setup instead of copying
// them for each row, and keep the load cases of the default project without taking them
// anew, which holds while no input of a row writes them: every value that each option of
// a row accepts, applied and recalculated, leaves them as they were.
TEST(Batch, NoInputOfARowWritesTheTextsOrTheLoadCasesTheRowsShare) {
    const auto valuesOf = [](const OptionSpec& o) {
        std::vector<std::string> values;
        switch (o.kind) {
        case ValueKind::Number:
            for (const char* v : {"0", "0.5", "1", "2", "10", "100", "-1"})
                if (o.accept(std::stof(v))) values.emplace_back(v);
            break;
        case ValueKind::Integer:
            for (int v = o.low; v <= o.high; ++v) values.push_back(std::to_string(v));
            break;
        case ValueKind::Choice:
            for (std::size_t at = 0; at <= o.choices.size();) {
                const std::size_t bar = std::min(o.choices.find('|', at), o.choices.size());
                values.emplace_back(o.choices.substr(at, bar - at));
                at = bar + 1;
            }
            break;
        case ValueKind::Text: values = {"GL30C", "C24"}; break;
        case ValueKind::Flag: break;
        }
        return values;
    };
    const auto texts = [](const DesignState& s) {
        const SetupRecord& r = s.setupRec;
        std::ostringstream t;
        t << s.projectName << '|' << s.columnId << '|' << s.fileName << '|' << s.titlePrefix << '|' << s.reportTitle
          << '|' << s.versionText << '|' << r.language << '|' << r.gam_timb << ' ' << r.gam_lam << ' ' << r.gam_kerto
          << ' ' << r.gam_kbjelke << ' ' << r.fileUtf8 << ' ' << r.actions.gammaGsup << ' ' << r.actions.gammaGinf
          << ' ' << r.actions.gammaQ << ' ' << r.actions.xi << ' ' << static_cast<int>(r.actions.rule);
        for (const std::string& line : r.lines) t << '|' << line;
        for (const LoadCase& c : s.loadCases.rows)
            t << '|' << c.name.view() << ' ' << static_cast<int>(c.kind) << ' ' << c.N << ' ' << c.My << ' ' << c.Mz
              << ' ' << c.psi0 << ' ' << c.psi1 << ' ' << c.psi2 << ' ' << c.loadDurationClass << ' ' << c.Vy << ' '
              << c.Vz;
        return t.str();
    };
    DesignState start;
    prepareCheckState(shippedData(), start);
    SetDefaultProjectState(start);
    start.fire.fireOn = kTrue;  // so that the fire inputs are taken
    const std::string before = texts(start);
    ASSERT_NE(start.projectName, "");
    int applied = 0;
    for (const OptionSpec& o : optionTable()) {
        if (o.phase != Phase::Project || !o.apply) continue;
        for (const std::string& v : valuesOf(o)) {
            DesignState s = start;
            if (!o.apply(s, readOptionValue(o, v)).empty()) continue;
            ++applied;
            recalculate(s);
            EXPECT_EQ(texts(s), before) << o.name << " " << v;
        }
    }
    EXPECT_GT(applied, 40);
}

// Inputs that are no table, and a line far beyond the limit, which is skipped without
// being kept in memory.
TEST(Batch, InputsThatAreNoTableAreRefusedWithTheirReason) {
    const QString checker = qEnvironmentVariable("STAVREX_BIN_DIR") + "/stavrex-check";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto env = test::isolatedEnvironment(dir.filePath("home"));
    const QString dataArg = "--data-folder=" + qEnvironmentVariable("STAVREX_BUILD_SHARE");
    // A table that cannot be read is status 4, like a project file; one whose header is
    // refused is a usage error.
    const std::vector<std::tuple<QString, QString, int>> refused = {
        {dir.path(), "is a folder, not a table", 4},
        {dir.filePath("missing.csv"), "cannot open the file", 4},
        {"/dev/zero", "the header (line 1) is longer than 1 MiB", 2},
        {"/proc/self/mem", "the table could not be read: Input/output error", 4},  // read(2) fails at offset 0
    };
    for (const auto& [path, reason, status] : refused) {
        const test::ProcessResult r = test::runProcess(checker, {"--batch", path, dataArg}, env);
        EXPECT_EQ(r.exitCode, status) << path.toStdString();
        EXPECT_TRUE(r.err.contains(reason)) << path.toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << path.toStdString();
    }

    const QString big = dir.filePath("long.csv");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("b;h\n90;135\n");
        const QByteArray block(1 << 20, '9');
        for (int k = 0; k < 40; ++k) f.write(block);
        f.write(";135\n100;150\n");
    }
    const test::ProcessResult r = test::runProcess(checker, {"--batch", big, dataArg}, env);
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    const QStringList lines = r.out.split('\n');
    ASSERT_EQ(lines.size(), 5) << r.out.left(400).toStdString();
    EXPECT_TRUE(lines[2].startsWith(";;error;line 3 is longer than 1 MiB and was not read;")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("100;150;ok;")) << lines[3].toStdString();
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss, 64 * 1024) << "peak memory of a run, KiB";
}

// The seed corpus of the fuzz target keeps its properties (one output row per input
// row, the same table on three threads), and its tables are accepted.
TEST(Batch, FuzzCorpusKeepsItsProperties) {
    const QDir dir(qEnvironmentVariable("STAVREX_SOURCE_DIR") + "/fuzz/corpus/batch");
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    EXPECT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(fuzz::BatchEntry(reinterpret_cast<const uint8_t*>(bytes.data()),
                                     static_cast<std::size_t>(bytes.size()), shippedData()))
            << name.toStdString();
    }
}

// The program itself: the exit status is the worst of all rows, standard input works,
// and a file that cannot be opened is a usage error.
TEST(Batch, TheCheckerRunsABatchAsAProgram) {
    const QString checker = qEnvironmentVariable("STAVREX_BIN_DIR") + "/stavrex-check";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return dir.filePath(name);
    };
    const auto env = test::isolatedEnvironment(dir.filePath("home"));
    const QString dataArg = "--data-folder=" + qEnvironmentVariable("STAVREX_BUILD_SHARE");
    struct Case {
        QByteArray csv;
        int exit;
    };
    const std::vector<Case> cases = {
        {"b;h\n90;135\n100;200\n", 0},
        {"b;h;N\n90;135;5\n90;135;500\n", 1},
        {"b;h\n90;135\n-1;135\n90;135\n", 2},
        {"b;h\n90;135\n200;135\n-1;135\n", 3},
        {"nothing;h\n1;2\n", 2},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const QString file = write(QString("t%1.csv").arg(k), cases[k].csv);
        const test::ProcessResult r = test::runProcess(checker, {"--batch", file, dataArg}, env);
        EXPECT_EQ(r.exitCode, cases[k].exit) << k << " " << r.err.toStdString();
        if (cases[k].exit != 2 || k == 2) {
            EXPECT_EQ(r.out.count('\n'), cases[k].csv.count('\n')) << k;
        }
    }
    const test::ProcessResult fromInput =
        test::runProcess(checker, {"--batch", "-", dataArg}, env, QString(), 120000, "b,h\n90,135\n");
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err.toStdString();
    EXPECT_TRUE(fromInput.out.startsWith("b,h,status,reason,Uf_619,")) << fromInput.out.toStdString();
    EXPECT_EQ(fromInput.out.count('\n'), 2);
    const test::ProcessResult missing = test::runProcess(checker, {"--batch", dir.filePath("none.csv"), dataArg}, env);
    EXPECT_EQ(missing.exitCode, 4);  // a file that cannot be read, as a project file
    EXPECT_TRUE(missing.err.contains("cannot open")) << missing.err.toStdString();
    const test::ProcessResult json =
        test::runProcess(checker, {"--batch", dir.filePath("t0.csv"), "--json", dataArg}, env);
    EXPECT_EQ(json.exitCode, 2);
}

// Fire design in a batch: the fire options are columns; the fire utilisations, the
// governing fire check and the fire resistance are added, and count in the status.
TEST(Batch, FireColumnsAreAddedWhenATableNamesFire) {
    const BatchRun run = runText(
        "material;b;h;N;My;fire;eta-fi;fire-exposed-b\n"
        "GL30C;140;270;100;5;30;;\n"     // passes in fire
        "GL30C;140;270;100;5;30;0.7;\n"  // 6.24 fire above 1.0
        "C24;90;135;5;1;60;;\n"          // burnt through
        "K-bjelke;200;300;10;1;30;;\n"   // not covered by EN 1995-1-2
        "C24;90;135;5;1;;0.7;\n"         // a fire value without fire
        "GL30C;140;270;100;5;;;\n",      // no fire in this row
        {"--kc90-top", "2", "--kc90-base", "2"});
    const Table t = parseOutput(run.out, ';');
    ASSERT_EQ(t.rows.size(), 6u);
    const std::vector<std::string> fireColumns = {
        "Uf_619_fi", "Uf_620_fi", "Uf_623_fi", "Uf_624_fi",   "Uf_635_fi",   "Uf_617_fi",    "Uf_618_fi",
        "Uf_611_fi", "Uf_612_fi", "Uf_633_fi", "Uf_613_z_fi", "Uf_613_y_fi", "governing_fi", "R_fi"};
    EXPECT_TRUE(std::equal(fireColumns.begin(), fireColumns.end(), t.header.end() - 15));
    EXPECT_EQ(t.header.back(), "verdict");
    // The row's one verdict: a row whose fire check fails is checked ("ok") but NOT OK.
    const char* verdicts[] = {"OK", "NOT OK", "NOT OK", "not checked", "refused", "OK"};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(t.rows[k].at("verdict"), verdicts[k]) << "row " << k;
    EXPECT_EQ(t.rows[0].at("status"), "ok");
    EXPECT_EQ(t.rows[0].at("governing_fi"), "6.24 fire");
    EXPECT_EQ(t.rows[0].at("R_fi"), "32");
    EXPECT_EQ(exitOfStatus(t.rows[0]), 0);
    EXPECT_GT(std::stof(t.rows[1].at("Uf_624_fi")), 1.0f);
    EXPECT_EQ(exitOfStatus(t.rows[1]), 1);
    EXPECT_EQ(t.rows[2].at("Uf_623_fi"), "");
    EXPECT_EQ(t.rows[2].at("governing_fi"), "6.23 fire");
    EXPECT_EQ(t.rows[2].at("reason"), "the section has burnt through");
    EXPECT_EQ(t.rows[2].at("Uf_max"), "");  // no value, not "inf": a spreadsheet reads it as text
    EXPECT_EQ(exitOfStatus(t.rows[2]), 1);
    EXPECT_EQ(t.rows[3].at("status"), "refused");
    EXPECT_NE(t.rows[3].at("reason").find("K-bjelke"), std::string::npos);
    EXPECT_EQ(t.rows[4].at("status"), "error");
    EXPECT_EQ(t.rows[5].at("status"), "ok");
    EXPECT_EQ(t.rows[5].at("R_fi"), "");
    EXPECT_EQ(run.summary.exitStatus, 3);

    // A table without fire keeps the columns it always had.
    const Table plain = parseOutput(runText("material;b;h\nC24;90;135\n").out, ';');
    EXPECT_EQ(plain.header.back(), "verdict");
    EXPECT_EQ(plain.header[plain.header.size() - 2], "governing");
}

}  // namespace
}  // namespace stavrex::cli

namespace stavrex::cli {
namespace {

// A file longer than the steps in which the pages read are given back (most of it blank
// lines, which are no rows), read where it lies on one and on four threads, and the same
// bytes through a pipe: one table, byte for byte, however it is read (quoted line breaks,
// decimal commas, errors, a CR line end and an unclosed quote at the end).
TEST(Batch, AFileReadInPlaceGivesTheBytesOfAPipe) {
    const QString checker = qEnvironmentVariable("STAVREX_BIN_DIR") + "/stavrex-check";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto env = test::isolatedEnvironment(dir.filePath("home"));
    const QString dataArg = "--data-folder=" + qEnvironmentVariable("STAVREX_BUILD_SHARE");
    QByteArray csv = "material;b;h;N;My;Ly\n";
    for (int k = 0; k < 30000; ++k) {
        // 18 MiB of blank lines (no rows) in the middle.
        if (k == 10000) csv += QByteArray(18 << 20, ' ').replace(QByteArray(63, ' ') + ' ', QByteArray(63, ' ') + '\n');
        const QByteArray i = QByteArray::number(k);
        switch (k % 7) {
        case 0: csv += "\"GL\n30C\";140;270;" + i + ",5;1;3\n"; break;
        case 1: csv += "C24;x;135;5;1;3\n"; break;
        case 2: csv += "C24;90;135;" + i + ",25;2;4\r\n"; break;
        case 3: csv += "\"C\"\"24\";90;135;5;1;3\n"; break;
        default: csv += "D30;140;190;1" + i + ",5;3,25;3," + i + "\n"; break;
        }
    }
    csv += "C24;90;\"13\n5";
    const QString file = dir.filePath("long.csv");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv);
    }
    const test::ProcessResult pipe =
        test::runProcess(checker, {"--batch", "-", "--jobs", "1", dataArg}, env, QString(), 120000, csv);
    EXPECT_EQ(pipe.exitCode, 2) << pipe.err.toStdString();
    EXPECT_TRUE(pipe.out.contains(";error;line ")) << "an error row";
    const QString last = pipe.out.section('\n', -2, -2);
    EXPECT_TRUE(last.contains("a quoted field is not closed before the end of the table")) << last.toStdString();
    // The header and every row; the blank lines are none.
    EXPECT_EQ(parseRecords(pipe.out.toStdString(), ';').size(), 30002u);
    for (const char* jobs : {"1", "4"}) {
        const test::ProcessResult mapped = test::runProcess(checker, {"--batch", file, "--jobs", jobs, dataArg}, env);
        EXPECT_EQ(mapped.exitCode, pipe.exitCode) << jobs;
        EXPECT_TRUE(mapped.out == pipe.out) << "--jobs " << jobs << ": the file read in place differs";
    }
}

// A table file that another program shortens while the batch reads it: the checker says
// so and ends with the status of an unreadable file; it does not die of the signal.
TEST(Batch, AFileShortenedWhileItIsReadEndsWithTheStatusOfAnUnreadableFile) {
    const QString checker = qEnvironmentVariable("STAVREX_BIN_DIR") + "/stavrex-check";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray csv = "material;b;h;N;My;Ly\n";
    // Unique rows, about a second on one thread.
    for (int k = 0; k < 1500000; ++k) csv += "C24;90;135;" + QByteArray::number(1 + k * 1e-3, 'f', 3) + ";1;3\n";
    const QString file = dir.filePath("table.csv");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(csv), csv.size());
    }
    QProcess p;
    p.setProcessEnvironment(test::isolatedEnvironment(dir.filePath("home")));
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(checker, {"--batch", file, "--jobs", "1", "--data-folder=" + qEnvironmentVariable("STAVREX_BUILD_SHARE")});
    ASSERT_TRUE(p.waitForStarted());
    QThread::msleep(150);
    ASSERT_TRUE(QFile::resize(file, 0));
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << "the checker died of a signal";
    if (p.exitCode() != 0) {  // 0 only where it had read the whole table before
        EXPECT_EQ(p.exitCode(), 4);
        EXPECT_TRUE(p.readAllStandardError().contains("the file was shortened while it was read"));
    }
}

// A last line of blanks longer than the limit is a blank line like any other, with or
// without its line end, as it is when it fits: no row.
TEST(Batch, ALongBlankLastLineIsNoRow) {
    BatchSettings small;
    small.lineLimit = 64;
    for (const std::size_t blanks : {std::size_t{10}, std::size_t{64}, std::size_t{65}, std::size_t{300}}) {
        for (const char* end : {"", "\n", "\r", "\r\n"}) {
            for (const char blank : {' ', '\t'}) {
                const std::string input = "case-z\r" + std::string(blanks, blank) + end;
                const BatchRun run = runText(input, {}, small);
                EXPECT_EQ(run.summary.rows, 0) << blanks << " blanks, end " << (*end ? int(end[0]) : 0);
                EXPECT_EQ(run.summary.errors, 0) << blanks << " blanks, end " << (*end ? int(end[0]) : 0);
            }
        }
        // Blanks, then a value: a row, too long when the whole line is.
        for (const char* end : {"", "\n"}) {
            const BatchRun run = runText("case-z\r" + std::string(blanks, ' ') + "x" + end, {}, small);
            EXPECT_EQ(run.summary.rows, 1) << blanks << " blanks, then x";
            EXPECT_EQ(run.out.find("is longer than 64 bytes") != std::string::npos, blanks + 1 > 64) << run.out;
        }
    }
}

}  // namespace
}  // namespace stavrex::cli
