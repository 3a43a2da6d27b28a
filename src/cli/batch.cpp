#include "cli/batch.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "calc/fire.h"
#include "calc/recalculate.h"
#include "calc/verdict.h"
#include "cli/check_output.h"
#include "cli/exit_status.h"
#include "cli/shortest_float.h"

namespace stavrex::cli {
namespace {

// The utilisation columns of the result table: one per row of the table of checks
// (calc/checks.h), named by its result key, in the table's order; the fire rows are
// written when the header or the command line names a fire option, with the governing
// fire check and the fire resistance (minutes).
struct UfColumn {
    const char* name;
    std::string_view equation;
};
template <bool Fire>
std::vector<UfColumn> ufColumnsOf() {
    std::vector<UfColumn> out;
    for (const CheckRow& row : checkTable())
        if ((row.family == CheckFamily::Fire) == Fire) out.push_back({row.ufKey, row.name});
    return out;
}
const std::vector<UfColumn> kUfColumns = ufColumnsOf<false>();
const std::vector<UfColumn> kFireUfColumns = ufColumnsOf<true>();
constexpr std::size_t kNormalChecks = normalCheckCount();  // the rows of the normal design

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

std::string limitText(std::size_t limit) {
    if (limit % kBatchLineLimit == 0) return std::to_string(limit / kBatchLineLimit) + " MiB";
    return std::to_string(limit) + " bytes";
}

std::string hexByte(unsigned char c) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

// What the header gives; read by every thread, written by none.
struct BatchHeader {
    char sep = ';';
    std::vector<const OptionSpec*> columns;
    std::vector<std::string> names;
    bool fire = false;  // the fire columns are written
    // The results are written with a decimal comma (see decideDecimalMark).
    bool decimalComma = false;
    // --jsonl: one JSON object per row (that of the single-column checker), no table.
    bool jsonl = false;
};

bool namesFire(std::string_view option) { return option == "--fire" || isFireOption(option); }

// A table that could not be read (not one whose header is refused): exit status 4.
struct TableReadError : UsageError {};

// Reads the header, the first line that is not blank; throws UsageError when it cannot
// be used, TableReadError when it could not be read. Sets the reader's separator.
BatchHeader readHeader(RecordReader& reader) {
    TableRecord r;
    if (!reader.next(r)) {
        if (reader.failed()) throw TableReadError{{"--batch: the table could not be read: " + reader.errorText()}};
        throw UsageError{"--batch: the table is empty (the first line must name the inputs)"};
    }
    const std::string where = " (line " + std::to_string(r.line) + ")";
    if (r.kind == TableRecord::Kind::TooLong)
        throw UsageError{"--batch: the header" + where + " is longer than " + limitText(reader.limit()) +
                         "; the first line must name the inputs"};
    if (r.kind == TableRecord::Kind::Unterminated)
        throw UsageError{"--batch: the header" + where + " ends inside a quoted field"};
    BatchHeader h;
    h.sep = detectSeparator(r.text);
    SplitFields f;
    splitRecord(r.text, h.sep, static_cast<std::size_t>(-1), f);
    const std::vector<OptionSpec>& table = optionTable();
    std::vector<bool> seen(table.size(), false);
    for (std::size_t i = 0; i < f.count; ++i) {
        const std::string_view name = f.fields[i];
        const std::string column = "--batch: column " + std::to_string(i + 1) + " of the header";
        if (name.empty()) throw UsageError{column + " has no name"};
        for (const char c : name) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F)
                throw UsageError{column + " holds a control character (" + hexByte(u) +
                                 "); the header names inputs of the checker"};
        }
        const OptionSpec* o = optionOfColumn(name);
        if (o && (o->name == "--load-case" || o->name == "--combination" || o->name == "--psi1-fire"))
            throw UsageError{"--batch: column \"" + std::string(name) +
                             "\": load cases are not part of a batch table, whose row is one set of design loads"};
        if (!o || o->kind == ValueKind::Flag || o->phase == Phase::Action)
            throw UsageError{"--batch: column \"" + std::string(name) +
                             "\" is not an input of the checker; the inputs are: " + inputNames()};
        const auto idx = static_cast<std::size_t>(o - table.data());
        if (seen[idx]) throw UsageError{"--batch: column \"" + std::string(name) + "\" is given twice"};
        seen[idx] = true;
        h.columns.push_back(o);
        h.names.emplace_back(name);
        h.fire |= namesFire(o->name);
    }
    reader.setSeparator(h.sep);
    return h;
}

void appendHeaderRow(std::string& out, const BatchHeader& h) {
    for (const std::string& name : h.names) {
        appendCsvField(out, name, h.sep);
        out.push_back(h.sep);
    }
    out += "status";
    out.push_back(h.sep);
    out += "reason";
    for (const UfColumn& c : kUfColumns) {
        out.push_back(h.sep);
        out += c.name;
    }
    out.push_back(h.sep);
    out += "Uf_max";
    out.push_back(h.sep);
    out += "governing";
    if (h.fire) {
        for (const UfColumn& c : kFireUfColumns) {
            out.push_back(h.sep);
            out += c.name;
        }
        out.push_back(h.sep);
        out += "governing_fi";
        out.push_back(h.sep);
        out += "R_fi";
    }
    // The column's one verdict last, so that the columns before it keep their places.
    out.push_back(h.sep);
    out += "verdict";
    out.push_back('\n');
}

// Short texts compared in line (a call of memcmp costs more than the few bytes).
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A hash of a short text, eight bytes at a time (a multiplication per byte made a chain
// as long as the text).
std::size_t textHash(std::string_view t) {
    std::uint64_t h = t.size() * 0x9E3779B97F4A7C15ull;
    std::size_t i = 0;
    for (; i + 8 <= t.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, t.data() + i, sizeof w);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    if (i < t.size()) {
        std::uint64_t w = 0;
        for (std::size_t k = 0; i + k < t.size(); ++k)
            w |= std::uint64_t{static_cast<unsigned char>(t[i + k])} << (8 * k);
        h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
}

// Whether T can be brace-initialized from values of the types V.
template <typename T, typename Void, typename... V>
struct BraceInitializable : std::false_type {};
template <typename T, typename... V>
struct BraceInitializable<T, std::void_t<decltype(T{std::declval<V>()...})>, V...> : std::true_type {};

// The number of members of the aggregate T (which has no base), counted as the most
// values it can be brace-initialized from.
template <typename T, typename... Values>
constexpr std::size_t memberCount() {
    if constexpr (sizeof...(Values) < 64 && BraceInitializable<T, void, Values..., detail::AnyValue>::value)
        return memberCount<T, Values..., detail::AnyValue>();
    else
        return sizeof...(Values);
}

// The inputs of a row taken anew from the default project: every member of DesignValues
// but the rows of the load cases, 1.1 KB that no input of a row writes and no row of a
// table reads (a batch table holds no load cases: its row is one set of design loads).
void takeRowInputs(DesignValues& s, const DesignValues& d) {
    static_assert(memberCount<DesignValues>() == 43 && memberCount<LoadCaseInputs>() == 11,
                  "DesignValues or LoadCaseInputs has a member more or fewer: take it here");
    s.language = d.language;
    s.gam_timb = d.gam_timb;
    s.gam_lam = d.gam_lam;
    s.gam_kerto = d.gam_kerto;
    s.gam_kbjelke = d.gam_kbjelke;
    s.materials = d.materials;
    s.matLast = d.matLast;
    s.matCol = d.matCol;
    s.matTop = d.matTop;
    s.matBottom = d.matBottom;
    s.loadDurationClass = d.loadDurationClass;
    s.serviceClass = d.serviceClass;
    s.ksys = d.ksys;
    s.sectionType = d.sectionType;
    s.b = d.b;
    s.h = d.h;
    s.d = d.d;
    s.Ly = d.Ly;
    s.bucklingCaseY = d.bucklingCaseY;
    s.beta_y = d.beta_y;
    s.Lz = d.Lz;
    s.bucklingCaseZ = d.bucklingCaseZ;
    s.beta_z = d.beta_z;
    s.noLTB = d.noLTB;
    s.L_vipp = d.L_vipp;
    s.lef_factor = d.lef_factor;
    s.loadPoint = d.loadPoint;
    s.N = d.N;
    s.My = d.My;
    s.Mz = d.Mz;
    s.kc90_top = d.kc90_top;
    s.kc90_bunn = d.kc90_bunn;
    s.Vy = d.Vy;
    s.Vz = d.Vz;
    s.loadingFlag = d.loadingFlag;
    s.fire = d.fire;
    LoadCaseInputs& lc = s.loadCases;
    const LoadCaseInputs& from = d.loadCases;
    lc.useLoadCases = from.useLoadCases;
    lc.count = from.count;
    lc.factors = from.factors;
    lc.psi1Fire = from.psi1Fire;
    lc.designN = from.designN;
    lc.designMy = from.designMy;
    lc.designMz = from.designMz;
    lc.designClass = from.designClass;
    lc.designVy = from.designVy;
    lc.designVz = from.designVz;
    s.codeSet = d.codeSet;
    s.gamma_d = d.gamma_d;
    s.gamma_3 = d.gamma_3;
    s.kcr_timber = d.kcr_timber;
    s.kcr_glulam = d.kcr_glulam;
    s.kcr_lvl = d.kcr_lvl;
}

// Checks rows one after another into a text; one per thread.
class RowChecker {
public:
    RowChecker(const BatchHeader& header, const CheckData& data, const CommandLine& base, std::size_t lineLimit)
        : header_(header), data_(data), table_(optionTable()), lineLimit_(lineLimit) {
        prepared_ = std::make_unique<DesignState>();
        prepareCheckState(data, *prepared_);
        work_ = std::make_unique<DesignState>(*prepared_);
        // The options that a row can apply, in the order of the table: those of the
        // command line and the columns of the header.
        std::vector<Slot> baseSlots(table_.size(), Slot{});
        for (const OptionValue& v : base.settings) baseSlots[indexOf(v.option)] = slotOf(v);
        std::vector<int> columnOf(table_.size(), -1);
        for (std::size_t i = 0; i < header_.columns.size(); ++i)
            columnOf[indexOf(header_.columns[i])] = static_cast<int>(i);
        for (std::size_t k = 0; k < table_.size(); ++k) {
            if (!table_[k].apply || table_[k].phase == Phase::Action) continue;
            if (!baseSlots[k].value && columnOf[k] < 0) continue;
            (table_[k].phase == Phase::Setup ? setupSteps_ : projectSteps_)
                .push_back(Step{k, columnOf[k], baseSlots[k], isFireOption(table_[k].name)});
        }
        rowSlots_.assign(header_.columns.size(), Slot{});
        // The default project that every row without setup values of its own starts from,
        // made once, so that such a row skips the setup options and the default project.
        defaults_ = std::make_unique<DesignState>(*prepared_);
        defaultsReady_ = applyPhase(*defaults_, setupSteps_);
        SetDefaultProjectState(*defaults_);
        cache_.assign(header_.columns.size() * kCacheWays, CachedValue{});
        uncached_.resize(header_.columns.size());
    }

    // Checks the record and appends its result row to out; returns its exit status.
    int checkRecord(TableRecord::Kind kind, std::string_view text, long line, std::string& out) {
        message_.clear();
        fields_.fields.clear();
        fields_.count = 0;
        fields_.plain = false;
        record_ = text;
        line_ = line;
        int status = 2;
        const std::size_t columns = header_.columns.size();
        if (kind == TableRecord::Kind::TooLong) {
            message_ =
                "line " + std::to_string(line) + " is longer than " + limitText(lineLimit_) + " and was not read";
        } else if (kind == TableRecord::Kind::Unterminated) {
            message_ = "line " + std::to_string(line) + ": a quoted field is not closed before the end of the table";
        } else {
            splitRecord(text, header_.sep, columns, fields_);
            bool empty = true;
            for (std::string_view f : fields_.fields) empty &= f.empty();
            if (empty && fields_.count <= columns) {
                message_ = "no values";
            } else if (fields_.count != columns) {
                message_ =
                    "the row has " + std::to_string(fields_.count) + " fields, the header " + std::to_string(columns);
            } else {
                status = check();
            }
        }
        writeRow(out, status);
        // A row that needed much room does not keep it.
        if (fields_.storage.capacity() > kKeptCapacity) std::string().swap(fields_.storage);
        if (message_.capacity() > kKeptCapacity) std::string().swap(message_);
        return status;
    }

private:
    // An option's value for this row, with the material index looked up once (-1: none
    // found, or not a material; apply then says why).
    struct Slot {
        const OptionValue* value = nullptr;
        int16_t material = -1;
    };
    struct Step {
        std::size_t table;  // the option row
        int column;         // its column in the header, -1 for none
        Slot base;          // its value on the command line
        bool fire;          // a fire input other than --fire itself
    };
    static constexpr std::size_t kCachedLength = 64;  // longer texts are read every time
    struct CachedValue {
        bool read = false;  // value holds what the key reads as
        OptionValue value;
        int16_t material = -1;
        std::size_t hash = 0;  // of the key
        std::uint8_t keyLength = 0;
        char key[kCachedLength];  // the text read
    };
    static constexpr std::size_t kCacheWays = 32;  // a power of two
    static constexpr std::size_t kKeptCapacity = 256 << 10;

    std::size_t indexOf(const OptionSpec* o) const { return static_cast<std::size_t>(o - table_.data()); }

    Slot slotOf(const OptionValue& v) const {
        Slot s{&v, -1};
        if (v.option->materialIndex) s.material = findMaterialIndex(*prepared_, v.text);
        return s;
    }

    // Reads field i of the row into c; false (with the message) when it is refused.
    bool readField(std::size_t i, std::string_view text, CachedValue& c) {
        c.read = false;
        try {
            c.value = readOptionValue(*header_.columns[i], std::string(text));
        } catch (const UsageError& e) {
            message_ = e.message;
            return false;
        }
        c.material = slotOf(c.value).material;
        c.read = true;
        return true;
    }

    // The steps of checkColumn on the reused state: prepared materials and setup, the
    // setup options, the default project, the project options, one recalculation. A row
    // without setup values starts from the default project made once.
    int check() {
        bool rowSetsSetup = false;
        for (std::size_t i = 0; i < fields_.fields.size(); ++i) {
            const std::string_view text = fields_.fields[i];
            rowSlots_[i] = Slot{};
            if (text.empty()) continue;
            const OptionSpec* o = header_.columns[i];
            rowSetsSetup |= o->phase == Phase::Setup;
            // A parametric study draws each column's values from a short list: a text met
            // before in this column has the value read then (a small cache per column,
            // bounded, so memory stays flat).
            CachedValue* c = &uncached_[i];
            if (text.size() <= kCachedLength) {
                const std::size_t hash = textHash(text);
                c = &cache_[i * kCacheWays + (hash & (kCacheWays - 1))];
                if (!c->read || c->hash != hash || !sameText(std::string_view(c->key, c->keyLength), text)) {
                    // A number is read into the entry in place (no text is made for it: the
                    // entry keeps it as its key).
                    if (o->kind == ValueKind::Number && readNumberInPlace(*o, text, c->value, false)) {
                        c->material = -1;
                        c->read = true;
                    } else if (!readField(i, text, *c)) {
                        return 2;
                    }
                    c->hash = hash;
                    std::memcpy(c->key, text.data(), text.size());
                    c->keyLength = static_cast<std::uint8_t>(text.size());
                }
            } else if (!readField(i, text, *c)) {
                return 2;
            }
            rowSlots_[i] = Slot{&c->value, c->material};
        }
        // Each row starts from a state made before the rows. The material table is shared,
        // not copied (no option writes it), and so are the texts of the project and the
        // setup: no input of a row writes them, so a row after one that started from the
        // default project made once keeps them and takes every other part anew.
        DesignState& s = *work_;
        if (defaultsReady_ && !rowSetsSetup && textsOfDefaults_ && !header_.jsonl) {
            // The table's row reads of the results only what this row's recalculation
            // writes (the checks that apply, the verdict, the fire checks of a completed
            // fire pass): the inputs are taken anew (but the rows of the load cases, which
            // are those of the default project since the last row that took it whole), the
            // results and the fire results are left to the recalculation.
            takeRowInputs(s, *defaults_);
            s.caseBeforeZeroY = defaults_->caseBeforeZeroY;
            s.caseBeforeZeroZ = defaults_->caseBeforeZeroZ;
        } else if (defaultsReady_ && !rowSetsSetup) {
            startRowFromDefaults(s, *defaults_, textsOfDefaults_);
        } else {
            s = *prepared_;
            textsOfDefaults_ = false;
            if (!applyPhase(s, setupSteps_)) return 2;
            SetDefaultProjectState(s);
        }
        if (!applyPhase(s, projectSteps_)) return 2;
        if (s.fire.fireOn == kFalse) {
            // A fire value while fire design is off would change nothing.
            for (const Step& step : projectSteps_) {
                if (!step.fire) continue;
                const bool given =
                    (step.column >= 0 && rowSlots_[static_cast<std::size_t>(step.column)].value) || step.base.value;
                if (given) {
                    message_ = std::string(table_[step.table].name.substr(2)) +
                               ": fire design is off in this row; give it a value in the column fire";
                    return 2;
                }
            }
        }
        recalc_ = recalculate(s);
        fireCount_ = 0;
        fireRefused_ = false;
        notChecked_ = false;
        verdict_ = ColumnVerdict{};
        if (!recalc_.ok()) {
            message_ = notCheckedMessage(recalc_);
            return 3;
        }
        // The checks into a fixed array, each with its column (its row in the table of
        // checks); the verdict is the column's one verdict.
        checkCount_ = 0;
        const CheckRow* first = checkTable().data();
        forEachCheck<CheckScope::Normal>(s, s.fireResults, [&](const CheckRow& row, const CheckValues& v) {
            checks_[checkCount_++] = RowCheck{static_cast<std::size_t>(&row - first), row.name, v.Uf};
        });
        verdict_ = columnVerdict(s);
        fireCount_ = 0;
        if (s.fire.fireOn != kFalse) {
            fireCount_ = fireChecks(s.fireResults, fire_);
            fireGoverning_ = fireGoverningCheck(s.fireResults);
            fireResistance_ = s.fireResults.resistance;
            if (s.fireResults.status.outcome == FireOutcome::BurntThrough)
                message_ = FireReasonText(FireReason::BurntThrough, false);
        }
        switch (verdict_.verdict) {
        case Verdict::Ok: return 0;
        case Verdict::NotOk: return 1;
        case Verdict::NotChecked:
        case Verdict::Refused: break;
        }
        message_ = verdictReasonText(verdict_, false);
        fireRefused_ = verdict_.reason == VerdictReason::FireNotChecked;
        notChecked_ = true;
        return 3;
    }

    // Applies the row's value of each step, else the command line's.
    bool applyPhase(DesignState& s, const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            const std::size_t k = step.table;
            const Slot& v = step.column >= 0 && rowSlots_[static_cast<std::size_t>(step.column)].value
                                ? rowSlots_[static_cast<std::size_t>(step.column)]
                                : step.base;
            if (!v.value) continue;
            if (v.material >= 0) {
                s.*(table_[k].materialIndex) = v.material;
                continue;
            }
            if (std::string m = table_[k].apply(s, *v.value); !m.empty()) {
                message_ = std::move(m);
                return false;
            }
        }
        return true;
    }

    // The row as the JSON object of the single-column checker, on one line, with its line
    // in the table; a row that could not be checked as its status and reason.
    void writeJsonRow(std::string& out, int status) {
        std::ostringstream o;
        if (status == 2) {
            writeBatchErrorJson(o, message_, line_);
        } else {
            const DesignState& s = *work_;
            checkLines_.clear();
            if (recalc_.ok()) listChecks(s, checkLines_);
            // A row not recalculated to its end has the verdict of its state, as a single column.
            const ColumnVerdict verdict = recalc_.ok() ? verdict_ : columnVerdict(s);
            writeCheckJson(o, data_, s, recalc_, verdict, checkLines_, {{"line", std::to_string(line_)}});
        }
        out += compactJson(o.str());
    }

    void writeRow(std::string& out, int status) {
        if (header_.jsonl) {
            writeJsonRow(out, status);
            return;
        }
        const char sep = header_.sep;
        const std::size_t columns = header_.columns.size();
        if (fields_.plain && fields_.count == columns && record_.size() > 0) {
            // Nothing to unquote or trim: the fields as given are the record.
            out.append(record_);
            out.push_back(sep);
        } else {
            for (std::size_t i = 0; i < columns; ++i) {
                if (i < fields_.fields.size()) appendCsvField(out, fields_.fields[i], sep);
                out.push_back(sep);
            }
        }
        // Fields beyond the header's columns are not echoed; the reason says how many there were.
        switch (status) {
        case 0:
        case 1: out += "ok"; break;
        case 3:
            out += fireRefused_ || recalc_.outcome == RecalcOutcome::Refused ? "refused"
                   : notChecked_                                             ? "not checked"
                                                                             : "fault";
            break;
        default: out += "error"; break;
        }
        out.push_back(sep);
        appendCsvField(out, message_, sep);
        const char* verdict = status == 2 ? "refused" : verdictName(verdict_.verdict);
        if (status > 1 && !notChecked_) {
            out.append(kUfColumns.size() + 2 + (header_.fire ? kFireUfColumns.size() + 2 : 0), sep);
            out.push_back(sep);
            out += verdict;
            out.push_back('\n');
            return;
        }
        // Each utilisation as the shortest decimal that reads back as the same Single
        // (std::to_chars's text, writeShortestFloat; a tiny value such as 0.0001 comes out
        // as 1e-04, where the JSON output writes 0.0001).
        std::array<int, kNormalChecks> byColumn;
        byColumn.fill(-1);
        std::size_t governing = 0;
        for (std::size_t k = 0; k < checkCount_; ++k) {
            if (checks_[k].column < kUfColumns.size()) byColumn[checks_[k].column] = static_cast<int>(k);
            if (checks_[k].Uf > checks_[governing].Uf) governing = k;
        }
        // The columns and Uf_max are written in place, into room made for the longest texts.
        const std::size_t at = out.size();
        out.resize(at + (kUfColumns.size() + 1) * (1 + kShortestFloatMax) + kShortestFloatRoom);
        char* p = out.data() + at;
        const char mark = header_.decimalComma ? ',' : '.';
        // A number the column before wrote (the bearing at the base as at the top) and
        // Uf_max, which is one of the columns, are copied from its text.
        std::uint32_t lastBits = 0;
        const char* lastText = nullptr;
        int lastLength = 0;
        const char* governingText = nullptr;
        int governingLength = 0;
        for (const int k : byColumn) {
            *p++ = sep;
            if (k < 0) continue;
            const float uf = checks_[static_cast<std::size_t>(k)].Uf;
            std::uint32_t bits;
            std::memcpy(&bits, &uf, sizeof bits);
            char* const from = p;
            if (lastText && bits == lastBits) {
                std::memmove(p, lastText, kShortestFloatMax);
                p += lastLength;
            } else {
                p = writeShortestFloat(p, uf, mark);
            }
            lastBits = bits;
            lastText = from;
            lastLength = static_cast<int>(p - from);
            if (static_cast<std::size_t>(k) == governing) {
                governingText = from;
                governingLength = lastLength;
            }
        }
        // A fire check that governs takes Uf_max and governing; a section burnt through
        // in fire has no utilisation and counts as infinite.
        const char* governingEquation = checkCount_ > 0 ? checks_[governing].equation : nullptr;
        float worst = checkCount_ > 0 ? checks_[governing].Uf : 0.0f;
        for (int k = 0; k < fireCount_; ++k) {
            const float uf = std::isfinite(fire_[k].Uf) ? fire_[k].Uf : std::numeric_limits<float>::infinity();
            if (governingEquation && !(uf > worst)) continue;
            worst = uf;
            governingEquation = fire_[k].equation;
        }
        *p++ = sep;
        // A value that does not exist (a section burnt through in fire) is an empty cell; the
        // reason says why.
        if (governingEquation && std::isfinite(worst)) {
            if (governingText && governingEquation == checks_[governing].equation) {
                std::memmove(p, governingText, kShortestFloatMax);
                p += governingLength;
            } else {
                p = writeShortestFloat(p, worst, mark);
            }
        }
        out.resize(static_cast<std::size_t>(p - out.data()));
        out.push_back(sep);
        if (governingEquation) appendCsvField(out, governingEquation, sep);
        if (header_.fire) writeFireColumns(out);
        out.push_back(sep);
        out += verdict;
        out.push_back('\n');
    }

    // The fire utilisations (empty where not computed, and where burnt through), the
    // governing fire check and the resistance in minutes.
    void writeFireColumns(std::string& out) {
        const char sep = header_.sep;
        for (const UfColumn& c : kFireUfColumns) {
            out.push_back(sep);
            for (int k = 0; k < fireCount_; ++k) {
                if (c.equation != fire_[k].equation || !std::isfinite(fire_[k].Uf)) continue;
                char text[kShortestFloatRoom];
                out.append(text, writeShortestFloat(text, fire_[k].Uf, header_.decimalComma ? ',' : '.'));
            }
        }
        out.push_back(sep);
        if (fireCount_ > 0 && fireGoverning_) out += fireGoverning_;
        out.push_back(sep);
        if (fireCount_ > 0 && fireResistance_ >= 0) out += std::to_string(fireResistance_);
    }

    const BatchHeader& header_;
    const CheckData& data_;
    const std::vector<OptionSpec>& table_;
    std::size_t lineLimit_;
    std::unique_ptr<DesignState> prepared_;
    std::unique_ptr<DesignState> work_;
    std::unique_ptr<DesignState> defaults_;        // prepared_ with the base's setup and the default project
    bool defaultsReady_ = false;                   // false: the base's setup options were refused
    bool textsOfDefaults_ = false;                 // work_ holds the texts of defaults_
    std::vector<Step> setupSteps_, projectSteps_;  // by phase, in table order
    std::vector<Slot> rowSlots_;                   // by column: the values of the row being checked
    std::vector<CachedValue> cache_;               // kCacheWays entries per column
    std::vector<CachedValue> uncached_;            // one per column, for long texts
    SplitFields fields_;
    std::string_view record_;  // the row being checked
    long line_ = 0;            // its line in the table
    std::vector<CheckLine> checkLines_;
    struct RowCheck {
        std::size_t column;  // in kUfColumns
        const char* equation;
        float Uf;
    };
    std::array<RowCheck, kNormalChecks> checks_{};
    std::size_t checkCount_ = 0;
    FireCheckLine fire_[kFireCheckLines]{};
    int fireCount_ = 0;
    const char* fireGoverning_ = nullptr;
    int16_t fireResistance_ = -1;
    bool fireRefused_ = false;
    bool notChecked_ = false;  // checked as far as it goes, but not proven (the verdict's reason)
    ColumnVerdict verdict_;
    RecalcStatus recalc_;
    std::string message_;
};

void countRow(BatchSummary& s, int status) {
    ++s.rows;
    if (status == 1) ++s.exceeded;
    if (status == 2) ++s.errors;
    if (status == 3) ++s.notChecked;
    s.exitStatus = std::max(s.exitStatus, status);
}

void addCounts(BatchSummary& to, const BatchSummary& from) {
    to.rows += from.rows;
    to.exceeded += from.exceeded;
    to.errors += from.errors;
    to.notChecked += from.notChecked;
    to.exitStatus = std::max(to.exitStatus, from.exitStatus);
}

constexpr std::size_t kOutputBlock = 256 << 10;

void writeOut(std::ostream& out, std::string& text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    text.clear();
}

constexpr std::size_t kRunBytes = 64 << 10;

// Records read ahead of the rows (to find the decimal mark), checked first.
struct PendingRecord {
    TableRecord::Kind kind;
    std::string text;
    long line;
};

void runOneThread(RecordReader& reader, const std::vector<PendingRecord>& pending, const BatchHeader& header,
                  std::ostream& out, const CheckData& data, const CommandLine& base, BatchSummary& summary) {
    RowChecker checker(header, data, base, reader.limit());
    std::string text;
    text.reserve(kOutputBlock + 4096);
    for (const PendingRecord& p : pending) countRow(summary, checker.checkRecord(p.kind, p.text, p.line, text));
    TableRecord r;
    for (;;) {
        std::string_view run;
        long firstLine = 0;
        if (reader.nextPlainRun(run, firstLine, kRunBytes)) {
            forEachLineOfRun(run, firstLine, reader.limit(),
                             [&](TableRecord::Kind kind, std::string_view t, long line) {
                                 countRow(summary, checker.checkRecord(kind, t, line, text));
                             });
        } else if (reader.next(r)) {
            countRow(summary, checker.checkRecord(r.kind, r.text, r.line, text));
        } else {
            break;
        }
        if (text.size() >= kOutputBlock) {
            writeOut(out, text);
            reader.release(reader.position());
        }
    }
    writeOut(out, text);
}

// Rows on several threads: the calling thread cuts the input into chunks of records and
// the threads check whole chunks. A chunk of a table in memory (a mapped file) points into
// it; one read from a pipe holds a copy of its records. The chunks lie in a fixed ring and
// are numbered in input order: a worker takes the next chunk cut from a counter and sleeps
// only when there is none (one is woken for each chunk cut), and while the ring is full
// the reader checks chunks itself. The chunks are written in input order by the thread that
// finishes the next one to be written, which goes on with those after it that are done
// too. The reader checks chunks to the end once the table is read. A chunk's buffers are
// kept for the next chunk in its place in the ring, so memory does not depend on the input.
class ParallelBatch {
public:
    ParallelBatch(const BatchHeader& header, std::ostream& out, const CheckData& data, const CommandLine& base,
                  int jobs, std::size_t lineLimit)
        : header_(header), out_(out), data_(data), base_(base), lineLimit_(lineLimit) {
        // Enough chunks that the others go on while one thread waits for a core (on a
        // busy machine a thread is often set aside for some milliseconds, and the chunks
        // after its own wait to be written): 4 per thread, and at most 128 (about 130,000
        // rows, 17 MiB of rows and results) whatever the number of threads. More cost page
        // faults on the first use of their buffers and gained nothing on 15 cores.
        const std::size_t pool = std::min<std::size_t>(static_cast<std::size_t>(jobs) * 4 + 2, 128);
        for (std::size_t k = 0; k < pool; ++k) ring_.push_back(std::make_unique<Chunk>());
        // The reading thread checks chunks once the table is read; the workers are started
        // as the chunks come (see publish): a table of one chunk starts none.
        workersMax_ = static_cast<std::size_t>(jobs) - 1;
        workers_.reserve(workersMax_);
    }

    ~ParallelBatch() {
        // Only when run did not finish (an exception): the workers end at the end of the
        // chunks cut so far.
        readDone_.store(true);
        wake(taskCv_);
        for (std::thread& t : workers_)
            if (t.joinable()) t.join();
    }

    void run(RecordReader& reader, const std::vector<PendingRecord>& pending, BatchSummary& summary) {
        const bool inPlace = reader.texts();
        TableRecord r;
        Chunk* chunk = nullptr;
        bool pendingLeft = true;  // the pending records' texts are copies, kept by the caller
        const auto add = [&](std::string_view text, long line, TableRecord::Kind kind, bool run, bool keep) {
            if (!chunk) chunk = claim(reader);
            if (keep) {
                if (!chunk->from && inPlace && !pendingLeft) chunk->from = text.data();
                chunk->recs.push_back(Rec{text.data(), 0, text.size(), line, kind, run});
            } else {
                chunk->recs.push_back(Rec{nullptr, chunk->input.size(), text.size(), line, kind, run});
                chunk->input.append(text);
            }
            chunk->bytes += text.size();
            if (chunk->recs.size() >= kChunkRows || chunk->bytes >= kChunkBytes) {
                publish();
                chunk = nullptr;
            }
        };
        for (const PendingRecord& p : pending) add(p.text, p.line, p.kind, false, true);
        pendingLeft = false;
        for (;;) {
            std::string_view run;
            long firstLine = 0;
            const std::size_t room = kChunkBytes - std::min(kChunkBytes - 1, chunk ? chunk->bytes : 0);
            // Runs of plain lines go whole into the chunk, and its worker cuts them.
            if (reader.nextPlainRun(run, firstLine, room))
                add(run, firstLine, TableRecord::Kind::Row, true, inPlace);
            else if (reader.next(r))
                add(r.text, r.line, r.kind, false, inPlace);
            else
                break;
        }
        if (chunk && !chunk->recs.empty()) publish();
        readDone_.store(true);
        wake(taskCv_);
        work(readerChecker_);
        for (std::thread& t : workers_) t.join();
        workers_.clear();
        addCounts(summary, counts_);
    }

private:
    struct Rec {
        const char* text;  // the text in place, or null: at offset in the chunk's input
        std::size_t offset, size;
        long line;
        TableRecord::Kind kind;
        bool run;  // a run of plain lines (nextPlainRun) from line on
    };
    struct Chunk {
        std::string input;  // the records copied, one after another
        std::vector<Rec> recs;
        std::size_t bytes = 0;       // of the records
        const char* from = nullptr;  // the first text in place in a mapped file, if any
        std::string output;
        BatchSummary counts;
        bool done = false;  // checked and not yet written (under m_)
    };
    // A chunk's results (about 100 KiB) are written in one call: fewer, larger writes
    // cost the kernel less per byte than many small ones.
    static constexpr std::size_t kChunkRows = 1024;
    static constexpr std::size_t kChunkBytes = 32 << 10;
    static constexpr std::size_t kKeptCapacity = 512 << 10;
    static constexpr std::size_t kOutputRoom = 4 * kChunkBytes;

    Chunk& slot(long k) { return *ring_[static_cast<std::size_t>(k) % ring_.size()]; }

    // Waits on cv until ready() holds: a short spin first (the chunk a worker waits for
    // is often cut within microseconds), then asleep. Whoever makes ready() true calls
    // wake(cv) after it.
    template <typename F>
    void waitFor(std::condition_variable& cv, F ready) {
        for (int k = 0; k < 256; ++k) {
            if (ready()) return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        std::unique_lock<std::mutex> lock(m_);
        ++sleeping_;
        cv.wait(lock, ready);
        --sleeping_;
    }
    // The sleeper counts itself under the lock before it looks at what it waits for, and
    // the waker changes that before it looks at the count: one of them sees the other.
    void wake(std::condition_variable& cv, bool all = true) {
        if (sleeping_.load() == 0) return;
        { std::lock_guard<std::mutex> lock(m_); }
        if (all)
            cv.notify_all();
        else
            cv.notify_one();
    }

    // The place of the next chunk, once the chunk that held it before is written. While
    // the ring is full the reader checks a chunk itself, and waits only when every chunk
    // cut is taken.
    Chunk* claim(RecordReader& reader) {
        const long k = issued_.load(std::memory_order_relaxed);
        const long size = static_cast<long>(ring_.size());
        if (reader.texts() && k % 64 == 0) releaseWritten(reader, k);
        while (k - written_.load() >= size) {
            long j = 0;
            if (take(j)) {
                checkAndWrite(readerChecker_, j);
                continue;
            }
            readerWaits_.store(true);
            waitFor(slotCv_, [&] { return k - written_.load() < size; });
            readerWaits_.store(false);
        }
        Chunk& c = slot(k);
        c.recs.clear();
        c.input.clear();
        c.bytes = 0;
        c.from = nullptr;
        return &c;
    }

    // The bytes of a mapped file before the first chunk not yet written are done with.
    void releaseWritten(RecordReader& reader, long k) {
        const char* upTo = reader.position();
        for (long j = written_.load(); j < k; ++j) {
            if (const char* from = slot(j).from) {
                upTo = from;
                break;
            }
        }
        reader.release(upTo);
    }

    // Hands the chunk claimed last to the workers; starts one more while there are more
    // chunks than threads that check them (the reader is one) and not all are started.
    void publish() {
        const long k = issued_.load(std::memory_order_relaxed);
        issued_.store(k + 1);
        wake(taskCv_, false);  // one chunk more: one thread more
        if (workers_.size() < workersMax_ && static_cast<long>(workers_.size()) < k)
            workers_.emplace_back([this] {
                std::unique_ptr<RowChecker> checker;
                work(checker);
            });
    }

    // Checks the rows of c into its output and counts.
    void checkChunk(RowChecker& checker, Chunk& c) {
        c.output.clear();
        // Room for the results of most chunks at once (they are about three times the
        // rows), so that the buffer is not copied as it grows on its first use.
        if (c.output.capacity() < kOutputRoom) c.output.reserve(kOutputRoom);
        c.counts = BatchSummary{};
        for (const Rec& r : c.recs) {
            const std::string_view text(r.text ? r.text : c.input.data() + r.offset, r.size);
            if (r.run) {
                forEachLineOfRun(text, r.line, lineLimit_, [&](TableRecord::Kind kind, std::string_view t, long line) {
                    countRow(c.counts, checker.checkRecord(kind, t, line, c.output));
                });
            } else {
                countRow(c.counts, checker.checkRecord(r.kind, text, r.line, c.output));
            }
        }
    }

    // Takes the next chunk that is cut and not taken; false when there is none now.
    bool take(long& k) {
        k = next_.load();
        while (k < issued_.load())
            if (next_.compare_exchange_weak(k, k + 1)) return true;
        return false;
    }

    // Takes chunks until none is left; the reader's after the table is read.
    void work(std::unique_ptr<RowChecker>& checker) {
        for (;;) {
            long k = 0;
            bool taken = false;
            waitFor(taskCv_, [&] { return (taken = take(k)) || readDone_.load(); });
            // readDone_ is set after the last chunk is cut: one more look.
            if (!taken && !take(k)) return;
            checkAndWrite(checker, k);
        }
    }

    void checkAndWrite(std::unique_ptr<RowChecker>& checker, long k) {
        if (!checker) checker = std::make_unique<RowChecker>(header_, data_, base_, lineLimit_);
        Chunk& c = slot(k);
        checkChunk(*checker, c);
        std::unique_lock<std::mutex> lock(m_);
        c.done = true;
        if (!writing_) writeFinished(lock);
    }

    // Writes the finished chunks that come next in input order, each as soon as the one
    // before it is written. Called with the lock held, by one thread at a time (writing_);
    // the lock is given up while a chunk is written.
    void writeFinished(std::unique_lock<std::mutex>& lock) {
        writing_ = true;
        for (;;) {
            const long k = written_.load(std::memory_order_relaxed);
            Chunk& c = slot(k);
            if (!c.done || k >= issued_.load()) break;
            c.done = false;
            lock.unlock();
            out_.write(c.output.data(), static_cast<std::streamsize>(c.output.size()));
            addCounts(counts_, c.counts);
            if (c.input.capacity() > kKeptCapacity) std::string().swap(c.input);
            if (c.output.capacity() > kKeptCapacity) std::string().swap(c.output);
            written_.store(k + 1);
            if (readerWaits_.load()) wake(slotCv_, false);
            lock.lock();
        }
        writing_ = false;
    }

    const BatchHeader& header_;
    std::ostream& out_;  // written by one thread at a time (writing_)
    const CheckData& data_;
    const CommandLine& base_;
    std::size_t lineLimit_;
    std::vector<std::unique_ptr<Chunk>> ring_;  // chunk k at k modulo its size
    std::mutex m_;
    std::condition_variable taskCv_, slotCv_;
    std::atomic<int> sleeping_{0};       // threads asleep in waitFor
    std::atomic<long> issued_{0};        // chunks cut (written by the reader)
    std::atomic<long> next_{0};          // the next chunk to be taken
    std::atomic<long> written_{0};       // chunks written (by the one writing)
    std::atomic<bool> readDone_{false};  // the table is read: no chunk is issued any more
    std::atomic<bool> readerWaits_{false};
    bool writing_ = false;                       // a worker is writing the finished chunks (under m_)
    BatchSummary counts_;                        // of the chunks written, kept by the one writing
    std::size_t workersMax_ = 0;                 // workers at most, besides the reader
    std::vector<std::thread> workers_;           // started, by the thread that reads (publish)
    std::unique_ptr<RowChecker> readerChecker_;  // the reading thread's
};

// The decimal mark of a number written with a fraction ("5,5", "-0.25", "2,5e3"); 0 for
// any other text.
char fractionMark(std::string_view t) {
    const auto digits = [&t](std::size_t& i) {
        const std::size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > from;
    };
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    digits(i);
    if (i >= t.size() || (t[i] != '.' && t[i] != ',')) return 0;
    const char mark = t[i++];
    if (!digits(i)) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits(i)) return 0;
    }
    return i == t.size() ? mark : 0;
}

// The results are written with the table's own decimal mark. A table separated by ';'
// may write its numbers with a decimal comma, as spreadsheets do in Norwegian or German;
// the first data row (of the first kLookAheadRows and kLookAheadBytes) that holds a
// number with a fraction in a numeric column decides. A table separated by ',', or whose
// numbers carry no fraction, keeps the point. The rows read to decide are kept in
// pending and checked first, so the decision is made before any row is written and does
// not depend on the number of jobs.
constexpr std::size_t kLookAheadRows = 1000;
constexpr std::size_t kLookAheadBytes = 2 << 20;

void decideDecimalMark(RecordReader& reader, BatchHeader& header, std::vector<PendingRecord>& pending) {
    if (header.sep != ';' || header.jsonl) return;
    std::size_t bytes = 0;
    SplitFields f;
    TableRecord r;
    while (pending.size() < kLookAheadRows && bytes < kLookAheadBytes && reader.next(r)) {
        pending.push_back(PendingRecord{r.kind, std::string(r.text), r.line});
        bytes += r.text.size();
        if (r.kind != TableRecord::Kind::Row) continue;
        splitRecord(r.text, header.sep, header.columns.size(), f);
        for (std::size_t i = 0; i < f.fields.size(); ++i) {
            if (header.columns[i]->kind != ValueKind::Number) continue;
            if (const char mark = fractionMark(f.fields[i])) {
                header.decimalComma = mark == ',';
                return;
            }
        }
    }
}

}  // namespace

int defaultBatchJobs() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

namespace {

BatchSummary runBatchOn(RecordReader& reader, std::ostream& out, const CheckData& data, const CommandLine& base,
                        const BatchSettings& settings) {
    BatchSummary summary;
    BatchHeader header = readHeader(reader);
    for (const OptionValue& v : base.settings) header.fire |= namesFire(v.option->name);
    header.jsonl = base.jsonl;
    std::vector<PendingRecord> pending;
    decideDecimalMark(reader, header, pending);
    if (!header.jsonl) {
        std::string text;
        appendHeaderRow(text, header);
        writeOut(out, text);
    }
    if (settings.jobs <= 1) {
        runOneThread(reader, pending, header, out, data, base, summary);
    } else {
        ParallelBatch batch(header, out, data, base, settings.jobs, settings.lineLimit);
        batch.run(reader, pending, summary);
    }
    if (reader.failed()) {
        summary.readFailed = true;
        summary.readError = reader.errorText();
    }
    return summary;
}

// While a table is read from its mapping, a page that another program has cut off the
// file (it was shortened during the batch) raises SIGBUS: the checker then says so and
// ends with the status of an unreadable file, as a stream that fails to read does,
// instead of dying of the signal.
char gShortenedMessage[600];
std::size_t gShortenedLength = 0;

void tableShortened(int) {
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, gShortenedMessage, gShortenedLength);
    ::_exit(kFileExitCode);
}

// A regular file mapped whole (the rest of it from the descriptor's position); empty when
// it is not one or cannot be mapped, and then read as a stream.
class MappedTable {
public:
    MappedTable(int fd, const std::string& path) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return;
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at < 0 || at >= st.st_size) return;
        const auto size = static_cast<std::size_t>(st.st_size);
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED) return;
        ::madvise(p, size, MADV_SEQUENTIAL);  // read once, front to back
        base_ = p;
        size_ = size;
        text_ = std::string_view(static_cast<const char*>(p) + at, size - static_cast<std::size_t>(at));
        const int length =
            std::snprintf(gShortenedMessage, sizeof gShortenedMessage,
                          "stavrex-check: --batch %.400s: the file was shortened while it was read\n", path.c_str());
        gShortenedLength = length > 0 ? std::min(static_cast<std::size_t>(length), sizeof gShortenedMessage - 1) : 0;
        struct sigaction action {};
        action.sa_handler = tableShortened;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &previous_);
    }
    ~MappedTable() {
        if (!base_) return;
        ::sigaction(SIGBUS, &previous_, nullptr);
        ::munmap(base_, size_);
    }
    MappedTable(const MappedTable&) = delete;
    MappedTable& operator=(const MappedTable&) = delete;
    bool mapped() const { return base_ != nullptr; }
    std::string_view text() const { return text_; }

private:
    void* base_ = nullptr;
    std::size_t size_ = 0;
    std::string_view text_;
    struct sigaction previous_ {};
};

}  // namespace

BatchSummary runBatch(ByteSource& in, std::ostream& out, const CheckData& data, const CommandLine& base,
                      const BatchSettings& settings) {
    RecordReader reader(in, settings.lineLimit);
    return runBatchOn(reader, out, data, base, settings);
}

BatchSummary runBatch(std::string_view table, std::ostream& out, const CheckData& data, const CommandLine& base,
                      const BatchSettings& settings) {
    RecordReader reader(table, settings.lineLimit);
    return runBatchOn(reader, out, data, base, settings);
}

BatchSummary runBatch(std::istream& in, std::ostream& out, const CheckData& data, const CommandLine& base,
                      const BatchSettings& settings) {
    StreamSource source(in);
    return runBatch(source, out, data, base, settings);
}

int runBatchFile(const std::string& path, std::ostream& out, std::ostream& err, const CheckData& data,
                 const CommandLine& base) {
    int fd = 0;
    if (path != "-") {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            err << "stavrex-check: --batch " << path << ": cannot open the file: " << std::strerror(errno) << "\n";
            return kFileExitCode;
        }
    }
    struct Closer {
        int fd;
        ~Closer() {
            if (fd > 0) ::close(fd);
        }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        err << "stavrex-check: --batch " << path << ": is a folder, not a table\n";
        return kFileExitCode;
    }
    // A file (or standard input from one) is read where it lies, mapped; a pipe in pieces.
    const MappedTable mapped(fd, path);
    FdSource source(fd);
    BatchSettings settings;
    settings.jobs = base.jobs > 0 ? base.jobs : defaultBatchJobs();
    try {
        const BatchSummary s = [&] {
            if (!mapped.mapped()) return runBatch(source, out, data, base, settings);
            RecordReader reader(mapped.text(), settings.lineLimit, true);
            return runBatchOn(reader, out, data, base, settings);
        }();
        out.flush();
        if (s.readFailed) {
            err << "stavrex-check: --batch " << path << ": the file could not be read to its end: " << s.readError
                << "\n";
            return std::max(s.exitStatus, kFileExitCode);
        }
        if (!out) {
            err << "stavrex-check: --batch: the results could not be written to standard output\n";
            return std::max(s.exitStatus, kFileExitCode);
        }
        return s.exitStatus;
    } catch (const TableReadError& e) {
        err << "stavrex-check: " << e.message << "\n";
        return kFileExitCode;
    } catch (const UsageError& e) {
        err << "stavrex-check: " << e.message << "\n";
        return 2;
    }
}

}  // namespace stavrex::cli
