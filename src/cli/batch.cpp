#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "calc/recalculate.h"

namespace stavrex::cli {
namespace {

// The utilisation columns of the result table, in the order in which they are written,
// with the equation of each as the checks name it.
struct UfColumn {
    const char* name;
    const char* equation;
};
constexpr std::array<UfColumn, 7> kUfColumns = {{
    {"Uf_619", "6.19"},
    {"Uf_620", "6.20"},
    {"Uf_623", "6.23"},
    {"Uf_624", "6.24"},
    {"Uf_top", "6.3 top"},
    {"Uf_bunn", "6.3 base"},
    {"Uf_635", "6.35"},
}};

// The utilisation column of an equation as the checks name it; kUfColumns.size() for none.
std::size_t columnOfEquation(std::string_view equation) {
    for (std::size_t k = 0; k < kUfColumns.size(); ++k)
        if (equation == std::string_view(kUfColumns[k].equation)) return k;
    return kUfColumns.size();
}

std::string_view trimBlanks(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// Splits one line into fields at sep. A field in double quotes may hold the separator,
// and "" stands for one quote; blanks around a field are dropped. The fields are
// written into the strings of out (kept between rows, so that no row allocates once
// the strings have grown); returns their number.
std::size_t splitFields(std::string_view line, char sep, std::vector<std::string>& out) {
    std::size_t n = 0;
    std::size_t i = 0;
    for (;;) {
        if (n == out.size()) out.emplace_back();
        std::string& f = out[n++];
        f.clear();
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        f.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                f.push_back(line[i++]);
            }
            // Anything after the closing quote up to the separator is kept as written.
            const std::size_t end = std::min(line.find(sep, i), line.size());
            f.append(trimBlanks(line.substr(i, end - i)));
            i = end;
        } else {
            const std::size_t end = std::min(line.find(sep, i), line.size());
            f.assign(trimBlanks(line.substr(i, end - i)));
            i = end;
        }
        if (i >= line.size()) break;
        ++i;  // the separator
    }
    return n;
}

// Appends a field, in quotes when it holds the separator, a quote or a line break.
void appendField(std::string& out, std::string_view text, char sep) {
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

// The shortest decimal that reads back as the same Single (std::to_chars: a tiny value
// such as 0.0001 comes out as 1e-04, where the JSON output writes 0.0001).
void appendNumber(std::string& out, float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

std::size_t textHash(std::string_view t) {
    std::size_t h = 2166136261u;
    for (char c : t) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h ^ (h >> 7);
}

char detectSeparator(std::string_view header) {
    if (header.find(';') != std::string_view::npos) return ';';
    if (header.find(',') != std::string_view::npos) return ',';
    return ';';
}

std::string lowerAscii(std::string_view t) {
    std::string s(t);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The option row named by a header field: "b", "--b", or a name that differs only in case.
const OptionSpec* optionOfColumn(std::string_view name) {
    std::string full = name.substr(0, 2) == "--" ? std::string(name) : "--" + std::string(name);
    if (const OptionSpec* o = findOption(full)) return o;
    const std::string lower = lowerAscii(full);
    for (const OptionSpec& o : optionTable())
        if (lowerAscii(o.name) == lower) return &o;
    return nullptr;
}

std::string inputNames() {
    std::string names;
    for (const OptionSpec& o : optionTable()) {
        if (o.kind == ValueKind::Flag || o.phase == Phase::Action) continue;
        if (!names.empty()) names += ", ";
        names += o.name.substr(2);
    }
    return names;
}

// Gives s the inputs and results of the prepared state t again, except the material
// table, which no option writes and the recalculation only reads (copying its 101
// records would cost more than checking the column).
//
// The fields are listed one by one, so a field added to DesignInputs must be added
// here too; the size check below makes a new field fail the build instead of leaving
// it with the previous row's value (sizes of a 64-bit libstdc++ build).
#if defined(__GLIBCXX__) && defined(__LP64__)
static_assert(sizeof(DesignInputs) == 14360,
              "DesignInputs changed: copy the new field in resetColumnState, then update this size");
#endif
void resetColumnState(DesignState& s, const DesignState& t) {
    s.projectName = t.projectName;
    s.columnId = t.columnId;
    s.fileName = t.fileName;
    s.titlePrefix = t.titlePrefix;
    s.language = t.language;
    s.reportTitle = t.reportTitle;
    s.versionText = t.versionText;
    s.gam_timb = t.gam_timb;
    s.gam_lam = t.gam_lam;
    s.gam_kerto = t.gam_kerto;
    s.gam_kbjelke = t.gam_kbjelke;
    s.matLast = t.matLast;
    s.matCol = t.matCol;
    s.matTop = t.matTop;
    s.matBottom = t.matBottom;
    s.loadDurationClass = t.loadDurationClass;
    s.serviceClass = t.serviceClass;
    s.ksys = t.ksys;
    s.sectionType = t.sectionType;
    s.b = t.b;
    s.h = t.h;
    s.d = t.d;
    s.Ly = t.Ly;
    s.bucklingCaseY = t.bucklingCaseY;
    s.beta_y = t.beta_y;
    s.Lz = t.Lz;
    s.bucklingCaseZ = t.bucklingCaseZ;
    s.beta_z = t.beta_z;
    s.noLTB = t.noLTB;
    s.L_vipp = t.L_vipp;
    s.lef_factor = t.lef_factor;
    s.loadPoint = t.loadPoint;
    s.N = t.N;
    s.My = t.My;
    s.Mz = t.Mz;
    s.kc90_top = t.kc90_top;
    s.kc90_bunn = t.kc90_bunn;
    s.setupRec = t.setupRec;
    s.loadingFlag = t.loadingFlag;
    static_cast<DesignResults&>(s) = static_cast<const DesignResults&>(t);
    s.lastRecalc = t.lastRecalc;
}

class BatchRunner {
public:
    BatchRunner(const CheckData& data, const CommandLine& base) : table_(optionTable()) {
        prepared_ = std::make_unique<DesignState>();
        prepareCheckState(data, *prepared_);
        work_ = std::make_unique<DesignState>(*prepared_);
        baseSlots_.assign(table_.size(), nullptr);
        for (const OptionValue& v : base.settings) baseSlots_[indexOf(v.option)] = &v;
        slots_.resize(table_.size());
        // The default project that every row without setup values of its own starts from,
        // made once, so that such a row skips the setup options and the default project.
        std::copy(baseSlots_.begin(), baseSlots_.end(), slots_.begin());
        defaults_ = std::make_unique<DesignState>(*prepared_);
        defaultsReady_ = applyPhase(*defaults_, Phase::Setup);
        SetDefaultProjectState(*defaults_);
    }

    // Reads the header; throws UsageError when it cannot be used.
    void readHeader(std::string_view line) {
        if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a spreadsheet's byte order mark
        sep_ = detectSeparator(line);
        const std::size_t n = splitFields(line, sep_, fields_);
        std::vector<bool> seen(table_.size(), false);
        for (std::size_t i = 0; i < n; ++i) {
            const std::string& name = fields_[i];
            if (name.empty()) throw UsageError{"--batch: column " + std::to_string(i + 1) + " of the header has no name"};
            const OptionSpec* o = optionOfColumn(name);
            if (!o || o->kind == ValueKind::Flag || o->phase == Phase::Action)
                throw UsageError{"--batch: column \"" + name + "\" is not an input of the checker; the inputs are: " +
                                 inputNames()};
            const std::size_t idx = indexOf(o);
            if (seen[idx]) throw UsageError{"--batch: column \"" + name + "\" is given twice"};
            seen[idx] = true;
            columns_.push_back(o);
            headerNames_.push_back(name);
        }
        cache_.assign(columns_.size() * kCacheWays, CachedValue{});
    }

    void writeHeader(std::ostream& out) {
        row_.clear();
        for (const std::string& name : headerNames_) {
            appendField(row_, name, sep_);
            row_.push_back(sep_);
        }
        row_ += "status";
        row_.push_back(sep_);
        row_ += "reason";
        for (const UfColumn& c : kUfColumns) {
            row_.push_back(sep_);
            row_ += c.name;
        }
        row_.push_back(sep_);
        row_ += "Uf_max";
        row_.push_back(sep_);
        row_ += "governing";
        row_.push_back('\n');
        out.write(row_.data(), static_cast<std::streamsize>(row_.size()));
    }

    // Checks one data row and writes its result row; returns its exit status, or -1 for
    // a blank line, which is not a row.
    int checkRow(std::string_view line, std::ostream& out) {
        const std::size_t n = splitFields(line, sep_, fields_);
        bool blank = true;
        for (std::size_t i = 0; i < n && blank; ++i) blank = fields_[i].empty();
        if (blank) return -1;

        int status = 0;
        message_.clear();
        if (n != columns_.size()) {
            message_ = "the row has " + std::to_string(n) + " fields, the header " + std::to_string(columns_.size());
            status = 2;
        } else {
            status = check(n);
        }
        writeRow(out, n, status);
        return status;
    }

    char separator() const { return sep_; }

private:
    std::size_t indexOf(const OptionSpec* o) const { return static_cast<std::size_t>(o - table_.data()); }

    // The steps of checkColumn on the reused state: prepared materials and setup, the
    // setup options, the default project, the project options, one recalculation. A row
    // without setup values starts from the default project made once.
    int check(std::size_t n) {
        std::copy(baseSlots_.begin(), baseSlots_.end(), slots_.begin());
        bool rowSetsSetup = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (fields_[i].empty()) continue;
            rowSetsSetup |= columns_[i]->phase == Phase::Setup;
            // A parametric study draws each column's values from a short list: a text met
            // before in this column has the value read then (a small cache per column,
            // bounded, so memory stays flat).
            CachedValue& c = cache_[i * kCacheWays + (textHash(fields_[i]) & (kCacheWays - 1))];
            if (!c.read || c.value.text != fields_[i]) {
                c.read = false;
                try {
                    c.value = readOptionValue(*columns_[i], fields_[i]);
                } catch (const UsageError& e) {
                    message_ = e.message;
                    return 2;
                }
                c.read = true;
            }
            slots_[indexOf(columns_[i])] = &c.value;
        }
        DesignState& s = *work_;
        if (defaultsReady_ && !rowSetsSetup) {
            resetColumnState(s, *defaults_);
        } else {
            resetColumnState(s, *prepared_);
            if (!applyPhase(s, Phase::Setup)) return 2;
            SetDefaultProjectState(s);
        }
        if (!applyPhase(s, Phase::Project)) return 2;
        recalc_ = recalculate(s);
        if (!recalc_.ok()) {
            message_ = notCheckedMessage(recalc_);
            return 3;
        }
        return judgeChecks(s, checks_) == CheckOutcome::Ok ? 0 : 1;
    }

    bool applyPhase(DesignState& s, Phase phase) {
        for (std::size_t k = 0; k < table_.size(); ++k) {
            const OptionValue* v = slots_[k];
            if (!v || table_[k].phase != phase || !table_[k].apply) continue;
            if (std::string m = table_[k].apply(s, *v); !m.empty()) {
                message_ = std::move(m);
                return false;
            }
        }
        return true;
    }

    void writeRow(std::ostream& out, std::size_t n, int status) {
        row_.clear();
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (i < n) appendField(row_, fields_[i], sep_);
            row_.push_back(sep_);
        }
        // Fields beyond the header's columns are not echoed; the reason says how many there were.
        switch (status) {
            case 0:
            case 1: row_ += "ok"; break;
            case 3: row_ += recalc_.outcome == RecalcOutcome::Refused ? "refused" : "fault"; break;
            default: row_ += "error"; break;
        }
        row_.push_back(sep_);
        appendField(row_, message_, sep_);
        std::array<const CheckLine*, kUfColumns.size()> byColumn{};
        const CheckLine* governing = nullptr;
        if (status <= 1) {
            for (const CheckLine& c : checks_) {
                const std::size_t k = columnOfEquation(c.equation);
                if (k < kUfColumns.size()) byColumn[k] = &c;
                if (!governing || c.Uf > governing->Uf) governing = &c;
            }
        }
        for (const CheckLine* c : byColumn) {
            row_.push_back(sep_);
            if (c) appendNumber(row_, c->Uf);
        }
        row_.push_back(sep_);
        if (governing) appendNumber(row_, governing->Uf);
        row_.push_back(sep_);
        if (governing) appendField(row_, governing->equation, sep_);
        row_.push_back('\n');
        out.write(row_.data(), static_cast<std::streamsize>(row_.size()));
    }

    const std::vector<OptionSpec>& table_;
    std::unique_ptr<DesignState> prepared_;
    std::unique_ptr<DesignState> work_;
    std::unique_ptr<DesignState> defaults_;  // prepared_ with the base's setup and the default project
    bool defaultsReady_ = false;             // false: the base's setup options were refused
    char sep_ = ';';
    std::vector<const OptionSpec*> columns_;
    std::vector<std::string> headerNames_;
    std::vector<const OptionValue*> baseSlots_;
    std::vector<const OptionValue*> slots_;
    struct CachedValue {
        bool read = false;  // value holds what readOptionValue gave for value.text
        OptionValue value;
    };
    static constexpr std::size_t kCacheWays = 32;  // a power of two
    std::vector<CachedValue> cache_;               // kCacheWays entries per column
    std::vector<std::string> fields_;
    std::vector<CheckLine> checks_;
    RecalcStatus recalc_;
    std::string message_;
    std::string row_;
};

std::string_view withoutLineEnd(const std::string& line) {
    std::string_view v(line);
    if (!v.empty() && v.back() == '\r') v.remove_suffix(1);
    return v;
}

}  // namespace

BatchSummary runBatch(std::istream& in, std::ostream& out, const CheckData& data, const CommandLine& base) {
    BatchSummary summary;
    BatchRunner runner(data, base);
    std::string line;
    bool header = false;
    while (std::getline(in, line)) {
        const std::string_view v = withoutLineEnd(line);
        if (trimBlanks(v).empty()) continue;
        runner.readHeader(v);
        header = true;
        break;
    }
    if (!header) throw UsageError{"--batch: the table is empty (the first line must name the inputs)"};
    runner.writeHeader(out);
    while (std::getline(in, line)) {
        const int status = runner.checkRow(withoutLineEnd(line), out);
        if (status < 0) continue;
        ++summary.rows;
        if (status == 1) ++summary.exceeded;
        if (status == 2) ++summary.errors;
        if (status == 3) ++summary.notChecked;
        summary.exitStatus = std::max(summary.exitStatus, status);
    }
    return summary;
}

int runBatchFile(const std::string& path, std::ostream& out, std::ostream& err, const CheckData& data,
                 const CommandLine& base) {
    std::ifstream file;
    std::vector<char> buffer(1 << 20);
    std::istream* in = &std::cin;
    if (path != "-") {
        file.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        file.open(path, std::ios::binary);
        if (!file) {
            err << "stavrex-check: --batch " << path << ": cannot open the file: " << std::strerror(errno) << "\n";
            return 2;
        }
        in = &file;
    }
    try {
        const BatchSummary s = runBatch(*in, out, data, base);
        out.flush();
        if (in->bad()) {
            err << "stavrex-check: --batch " << path << ": the file could not be read to its end\n";
            return std::max(s.exitStatus, 2);
        }
        if (!out) {
            err << "stavrex-check: --batch: the results could not be written\n";
            return std::max(s.exitStatus, 2);
        }
        return s.exitStatus;
    } catch (const UsageError& e) {
        err << "stavrex-check: " << e.message << "\n";
        return 2;
    }
}

}  // namespace stavrex::cli
