#include "python/column_table.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "calc/fire.h"
#include "calc/recalculate.h"
#include "calc/verdict.h"
#include "cli/batch.h"
#include "cli/check_code_set.h"
#include "cli/check_output.h"

namespace stavrex::pymod {

using cli::CheckOutcome;
using cli::CheckResult;
using cli::CommandLine;
using cli::OptionSpec;
using cli::OptionValue;
using cli::Phase;

namespace {

constexpr float kNull = std::numeric_limits<float>::quiet_NaN();
constexpr int kCodeShift = 40;  // a text's code: thread << kCodeShift | its index there
constexpr std::size_t kChunkRows = 2048;

class KeyCollector final : public cli::ResultFields {
public:
    KeyCollector(std::vector<ResultKey>& keys, bool fire) : keys_(keys), fire_(fire) {}
    void numberIf(std::string_view key, float, bool) override { add(key, ResultKind::Number); }
    void textIf(std::string_view key, std::string_view, bool) override { add(key, ResultKind::Text); }
    void booleanIf(std::string_view key, bool, bool) override { add(key, ResultKind::Boolean); }
    void integerIf(std::string_view key, int, bool) override { add(key, ResultKind::Integer); }

private:
    void add(std::string_view key, ResultKind kind) { keys_.push_back(ResultKey{std::string(key), kind, fire_}); }
    std::vector<ResultKey>& keys_;
    bool fire_;
};

// The texts that one thread wrote, each once.
class TextInterner {
public:
    TextInterner(int thread, std::vector<std::string>& texts) : thread_(thread), texts_(texts) {}
    std::int64_t code(std::string_view t) {
        if (const auto it = index_.find(std::string(t)); it != index_.end()) return it->second;
        const std::int64_t c =
            (static_cast<std::int64_t>(thread_) << kCodeShift) | static_cast<std::int64_t>(texts_.size());
        texts_.emplace_back(t);
        index_.emplace(texts_.back(), c);
        return c;
    }

private:
    int thread_;
    std::vector<std::string>& texts_;
    std::unordered_map<std::string, std::int64_t> index_;
};

// Writes the k-th value walked into the k-th result column of one row.
class RowSink final : public cli::ResultFields {
public:
    RowSink(const OutputColumns& out, TextInterner& texts) : out_(out), texts_(texts) {}
    void start(std::size_t row, std::size_t first) {
        row_ = row;
        k_ = first;
    }
    void numberIf(std::string_view, float v, bool computed) override { put(computed ? v : kNull); }
    void booleanIf(std::string_view, bool v, bool computed) override { put(computed ? (v ? 1.0f : 0.0f) : kNull); }
    void integerIf(std::string_view, int v, bool computed) override { put(computed ? static_cast<float>(v) : kNull); }
    void textIf(std::string_view, std::string_view v, bool computed) override {
        if (std::int64_t* c = out_.texts[k_]) c[row_] = computed ? texts_.code(v) : -1;
        ++k_;
    }

private:
    void put(float v) {
        if (float* c = out_.numbers[k_]) c[row_] = v;
        ++k_;
    }
    const OutputColumns& out_;
    TextInterner& texts_;
    std::size_t row_ = 0, k_ = 0;
};

// The load cases of a row as the command line reads them, or why they were refused.
struct RowLoadCases {
    bool ok = false;
    std::vector<LoadCase> cases;
    std::vector<std::string> texts;
    std::string message;
};

std::vector<RowLoadCases> readLoadCaseLists(const LoadCaseColumn& column) {
    std::vector<RowLoadCases> out(column.lists.size());
    for (std::size_t i = 0; i < column.lists.size(); ++i) {
        std::vector<std::string> args;
        for (const std::string& t : column.lists[i]) args.insert(args.end(), {"--load-case", t});
        try {
            CommandLine cl = cli::parseCommandLine(args);
            out[i].cases = std::move(cl.loadCases);
            out[i].texts = std::move(cl.loadCaseTexts);
            out[i].ok = true;
        } catch (const cli::UsageError& e) {
            out[i].message = e.message;
        }
    }
    return out;
}

// An input's value as read by the option's rules, or why it was refused.
struct ReadValue {
    bool ok = false;
    OptionValue value;
    int16_t material = -1;  // the material index of an Id, looked up once
    std::string message;
};

// Checks rows one after another; one per thread.
class RowWorker {
public:
    RowWorker(const cli::CheckData& data, const CommandLine& base, const std::vector<InputColumn>& inputs,
              const OutputColumns& out, std::size_t firstFireKey, int thread, std::vector<std::string>& texts,
              const LoadCaseColumn* rowCases, const std::vector<RowLoadCases>& rowCaseLists)
        : inputs_(inputs),
          out_(out),
          firstFireKey_(firstFireKey),
          interner_(thread, texts),
          sink_(out, interner_),
          rowCases_(rowCases),
          rowCaseLists_(rowCaseLists) {
        cli::prepareCheckState(data, prepared_);
        cl_ = base;
        const std::vector<OptionSpec>& table = cli::optionTable();
        // Each input takes the place of the same option given once, or one of its own.
        for (const InputColumn& in : inputs_) {
            std::size_t slot = cl_.settings.size();
            for (std::size_t k = 0; k < cl_.settings.size(); ++k)
                if (cl_.settings[k].option == in.option) slot = k;
            if (slot == cl_.settings.size()) {
                OptionValue v;
                v.option = in.option;
                cl_.settings.push_back(v);
            }
            inputSlot_.push_back(slot);
            rowSetsSetup_ |= in.option->phase == Phase::Setup;
        }
        baseSettings_ = cl_.settings;
        given_.assign(cl_.settings.size(), false);
        for (std::size_t k = 0; k < base.settings.size(); ++k) given_[k] = true;
        baseGiven_ = given_;
        baseMaterial_.assign(cl_.settings.size(), -1);
        slotMaterial_.assign(cl_.settings.size(), -1);
        for (std::size_t k = 0; k < cl_.settings.size(); ++k)
            if (cl_.settings[k].option->materialIndex)
                baseMaterial_[k] = cli::findMaterialIndex(prepared_, cl_.settings[k].text);
        // The settings of each phase in the order of the table, as applySettings takes them.
        for (const OptionSpec& o : table)
            for (std::size_t k = 0; k < cl_.settings.size(); ++k)
                if (cl_.settings[k].option == &o && o.apply)
                    (o.phase == Phase::Setup ? setupOrder_ : projectOrder_).push_back(k);
        defaults_ = std::make_unique<DesignState>(prepared_);
        slotMaterial_ = baseMaterial_;
        defaultsReady_ = apply(*defaults_, setupOrder_, defaultsMessage_);
        SetDefaultProjectState(*defaults_);
        cache_.resize(inputs_.size());
        for (std::size_t j = 0; j < inputs_.size(); ++j)
            if (inputs_[j].codes) cache_[j].resize(inputs_[j].texts.size());
    }

    void run(std::size_t begin, std::size_t end) {
        for (std::size_t row = begin; row < end; ++row) {
            checkRow(row);
            if (r_.outcome == CheckOutcome::Usage && !withTexts_) {
                // The numbers were taken without their texts, which a message quotes.
                withTexts_ = true;
                checkRow(row);
                withTexts_ = false;
            }
            writeRow(row);
        }
    }

private:
    struct NumberEntry {
        std::uint64_t bits = 0;
        bool used = false;
        ReadValue value;
    };
    static constexpr std::size_t kNumberCache = 64;  // a power of two

    const ReadValue& readNumber(std::size_t j, double x) {
        if (withTexts_) {
            scratch_ = read(*inputs_[j].option, cli::optionNumberText(x));
            return scratch_;
        }
        auto& entries = numberCache_[j];
        if (entries.empty()) entries.resize(kNumberCache);
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        NumberEntry& e = entries[(bits * 0x9E3779B97F4A7C15ull) >> (64 - 6)];
        if (!e.used || e.bits != bits) {
            e.used = true;
            e.bits = bits;
            e.value = ReadValue{};
            try {
                e.value.value = cli::readOptionNumber(*inputs_[j].option, x);
                e.value.ok = true;
            } catch (const cli::UsageError& error) {
                e.value.message = error.message;
            }
        }
        return e.value;
    }

    ReadValue read(const OptionSpec& o, const std::string& text) const {
        ReadValue r;
        try {
            r.value = cli::readOptionValue(o, text);
            r.ok = true;
            if (o.materialIndex) r.material = cli::findMaterialIndex(prepared_, text);
        } catch (const cli::UsageError& e) {
            r.message = e.message;
        }
        return r;
    }

    // Applies the settings of one phase as applySettings does (a material found once is
    // set by its index); false with the message when one is refused.
    bool apply(DesignState& s, const std::vector<std::size_t>& order, std::string& message) {
        for (const std::size_t k : order) {
            if (!given_[k]) continue;
            const OptionValue& v = cl_.settings[k];
            if (slotMaterial_[k] >= 0) {
                s.*(v.option->materialIndex) = slotMaterial_[k];
                continue;
            }
            if (std::string m = v.option->apply(s, v); !m.empty()) {
                message = std::move(m);
                return false;
            }
        }
        return true;
    }

    void refuse(std::string message) {
        r_.outcome = CheckOutcome::Usage;
        r_.message = std::move(message);
    }

    // The steps of checkColumn on the states made once.
    void checkRow(std::size_t row) {
        r_.outcome = CheckOutcome::NotChecked;
        r_.status = RecalcStatus{};
        r_.message.clear();
        r_.checks.clear();
        r_.verdict = ColumnVerdict{};
        slotMaterial_ = baseMaterial_;
        bool absent = false;
        for (std::size_t j = 0; j < inputs_.size(); ++j) {
            const InputColumn& in = inputs_[j];
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(row) * in.stride;
            const std::size_t slot = inputSlot_[j];
            const ReadValue* v;
            if (in.codes && in.codes[at] < 0) {
                // Not given in this row (an empty field of a batch table): the value given
                // once, else the default project's.
                given_[slot] = baseGiven_[slot];
                if (given_[slot]) cl_.settings[slot] = baseSettings_[slot];
                absent |= !given_[slot];
                continue;
            }
            given_[slot] = true;
            if (in.codes) {
                const auto code = static_cast<std::size_t>(in.codes[at]);
                std::optional<ReadValue>& c = cache_[j][code];
                if (!c) c = read(*in.option, in.texts[code]);
                v = &*c;
            } else {
                v = &readNumber(j, in.numbers[at]);
            }
            if (!v->ok) return refuse(v->message);
            cl_.settings[slot] = v->value;
            slotMaterial_[slot] = v->material;
        }
        if (rowCases_) {
            // The row's own load cases, read as the command line reads them after its inputs.
            const std::int64_t code = rowCases_->codes[static_cast<std::ptrdiff_t>(row) * rowCases_->stride];
            if (code < 0) {
                cl_.loadCases.clear();
                cl_.loadCaseTexts.clear();
            } else {
                const RowLoadCases& c = rowCaseLists_[static_cast<std::size_t>(code)];
                if (!c.ok) return refuse(c.message);
                cl_.loadCases = c.cases;
                cl_.loadCaseTexts = c.texts;
            }
        }
        DesignState& s = r_.state;
        if (!rowSetsSetup_) {
            if (!defaultsReady_) return refuse(defaultsMessage_);
            cli::startRowFromDefaults(s, *defaults_, textsOfDefaults_);
        } else {
            s = prepared_;
            textsOfDefaults_ = false;
            std::string m;
            if (!apply(s, setupOrder_, m)) return refuse(std::move(m));
            SetDefaultProjectState(s);
        }
        std::string m;
        if (!apply(s, projectOrder_, m)) return refuse(std::move(m));
        const CommandLine* given = &cl_;
        if (absent) {
            // The options of this row alone, for the rules that ask which were given.
            rowCl_ = cl_;
            rowCl_.settings.clear();
            for (std::size_t k = 0; k < cl_.settings.size(); ++k)
                if (given_[k]) rowCl_.settings.push_back(cl_.settings[k]);
            given = &rowCl_;
        }
        if (!cli::fireOptionsNeedFire(*given, r_) || !cli::applyLoadCaseOptions(*given, r_)) return;
        cli::recalculateAndJudge(r_);
    }

    void writeRow(std::size_t row) {
        const bool usage = r_.outcome == CheckOutcome::Usage;
        const bool ok = !usage && r_.status.ok();
        std::string_view status = "ok";
        if (usage)
            status = "error";
        else if (!r_.status.ok())
            status = r_.status.outcome == RecalcOutcome::Fault ? "fault" : "refused";
        else if (r_.outcome == CheckOutcome::NotChecked)
            status = "refused";  // fire design not checked, as the batch says it
        if (out_.status) out_.status[row] = interner_.code(status);
        // The one verdict of the column, as the JSON and the batch give it; a refused input
        // is "refused".
        if (out_.verdict) out_.verdict[row] = interner_.code(verdictName(r_.verdict.verdict));
        if (out_.reason) {
            // A section burnt through in fire fails its fire checks; the batch says why.
            const bool burnt = ok && r_.message.empty() && r_.state.fire.fireOn != kFalse &&
                               r_.state.fireResults.status.outcome == FireOutcome::BurntThrough;
            out_.reason[row] = interner_.code(burnt ? FireReasonText(FireReason::BurntThrough, false) : r_.message);
        }
        sink_.start(row, 0);
        cli::walkResults(sink_, r_.state, ok);
        sink_.start(row, firstFireKey_);
        const bool fire = ok && r_.state.fire.fireOn != kFalse;
        cli::walkFireResults(sink_, r_.state, fire);
        cli::walkFireSummary(sink_, r_.state, fire);
    }

    const std::vector<InputColumn>& inputs_;
    const OutputColumns& out_;
    std::size_t firstFireKey_;
    TextInterner interner_;
    RowSink sink_;
    const LoadCaseColumn* rowCases_;
    const std::vector<RowLoadCases>& rowCaseLists_;
    DesignState prepared_;
    std::unique_ptr<DesignState> defaults_;
    bool defaultsReady_ = false;
    std::string defaultsMessage_;
    bool textsOfDefaults_ = false;
    bool rowSetsSetup_ = false;
    CommandLine cl_;
    CommandLine rowCl_;
    std::vector<OptionValue> baseSettings_;
    std::vector<bool> given_, baseGiven_;
    std::vector<std::size_t> inputSlot_;
    std::vector<int16_t> baseMaterial_, slotMaterial_;
    std::vector<std::size_t> setupOrder_, projectOrder_;
    std::vector<std::vector<std::optional<ReadValue>>> cache_;
    std::unordered_map<std::size_t, std::vector<NumberEntry>> numberCache_;
    CheckResult r_;
    bool withTexts_ = false;
    ReadValue scratch_;
};

}  // namespace

std::vector<ResultKey> resultKeys() {
    std::vector<ResultKey> keys;
    const DesignState s;
    KeyCollector results(keys, false);
    cli::walkResults(results, s, false);
    KeyCollector fire(keys, true);
    cli::walkFireResults(fire, s, false);
    cli::walkFireSummary(fire, s, false);
    return keys;
}

const std::string& TextTables::textOf(std::int64_t code) const {
    return perThread[static_cast<std::size_t>(code >> kCodeShift)]
                    [static_cast<std::size_t>(code & ((std::int64_t{1} << kCodeShift) - 1))];
}

void checkRows(const cli::CheckData& data, const CommandLine& base, const std::vector<InputColumn>& inputs,
               const OutputColumns& out, const ManySettings& settings, TextTables& texts) {
    std::size_t firstFireKey = 0;
    for (const ResultKey& k : resultKeys())
        if (!k.fire) ++firstFireKey;
    const std::size_t chunks = (settings.rows + kChunkRows - 1) / kChunkRows;
    const int jobs = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(settings.jobs > 0 ? settings.jobs : cli::defaultBatchJobs()),
                              std::max<std::size_t>(chunks, 1)));
    texts.perThread.assign(static_cast<std::size_t>(jobs), {});
    std::atomic<std::size_t> next{0};
    std::mutex failure;
    std::exception_ptr error;
    const std::vector<RowLoadCases> caseLists =
        settings.loadCases ? readLoadCaseLists(*settings.loadCases) : std::vector<RowLoadCases>{};
    auto work = [&](int thread) {
        try {
            std::optional<cli::ScopedCodeSetCatalogue> sets;
            if (settings.codeSets) sets.emplace(*settings.codeSets);
            RowWorker worker(data, base, inputs, out, firstFireKey, thread,
                             texts.perThread[static_cast<std::size_t>(thread)], settings.loadCases, caseLists);
            for (std::size_t c; (c = next.fetch_add(1)) < chunks;)
                worker.run(c * kChunkRows, std::min(settings.rows, (c + 1) * kChunkRows));
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failure);
            if (!error) error = std::current_exception();
            next = chunks;
        }
    };
    if (jobs <= 1) {
        work(0);
    } else {
        std::vector<std::thread> threads;
        for (int t = 0; t < jobs; ++t) threads.emplace_back(work, t);
        for (std::thread& t : threads) t.join();
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace stavrex::pymod
