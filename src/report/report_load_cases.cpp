// The report page of the load cases, printed after page 1 while load cases are used:
// the load cases as entered, the factors on actions, every combination with its
// loads, class, kmod and largest utilisation (the governing one marked), and with
// fire design the accidental combination that governs the fire check.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "calc/ec5_formulas.h"
#include "calc/load_cases.h"
#include "calc/verdict.h"
#include "report/print_report.h"
#include "report/report_text.h"

namespace stavrex {

using namespace report;

namespace {

constexpr int16_t kSize = SectionHeadingSize;
constexpr double kTableSize = 8;
constexpr double kPitch = 4.2;  // mm between the rows of a table
constexpr double kBottom = 27;  // the lowest row of the combinations table

// The kinds as the report names them (rows of the table of texts), in the order of ActionKind.
constexpr const char* kKindKeys[kActionKinds] = {
    "report.kind_permanent", "report.kind_imposed_a", "report.kind_imposed_b", "report.kind_imposed_c",
    "report.kind_imposed_d", "report.kind_imposed_e", "report.kind_imposed_h", "report.kind_snow_nordic",
    "report.kind_snow_low",  "report.kind_wind"};

void underlined(DrawingSurface& page, double x, double y, std::string_view text) {
    page.SetFontUnderline(true);
    page.TextAt(x, y, text);
    page.SetFontUnderline(false);
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string cut(DrawingSurface& page, const std::string& text, double room) { return cutToWidth(page, text, room); }

std::string className(int16_t c, bool nor) { return std::string(ec5::loadDurationName(c, nor)); }

std::string checkText(CheckId id, bool nor) { return checkNameIn(checkName(id), nor); }

// The load cases as entered; returns the y of the last row.
double printLoadCases(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, double x0, double y0) {
    const LoadCaseInputs& lc = s.loadCases;
    const bool nor = norwegian(s);
    underlined(page, x0, y0, say(s, "report.load_cases_characteristic_values_kn"));
    double y = y0 - 6;
    plainBodyFont(page, kTableSize);
    page.SetFontItalic(true);
    page.TextAt(x0 + 2, y, say(s, "report.no"));
    page.TextAt(x0 + 9, y, say(s, "report.name"));
    page.TextAt(x0 + 36, y, say(s, "report.kind"));
    // Every column within the 170 mm of the page's frame, in both languages.
    rightAt(page, x0 + 85, y, "N");
    rightAt(page, x0 + 98, y, "My");
    rightAt(page, x0 + 111, y, "Mz");
    rightAt(page, x0 + 121, y, "psi0");
    rightAt(page, x0 + 131, y, "psi1");
    rightAt(page, x0 + 141, y, "psi2");
    page.TextAt(x0 + 145, y, say(s, "report.class"));
    page.SetFontItalic(false);
    for (int i = 0; i < lc.count && i < kMaxLoadCases; ++i) {
        const LoadCase& c = lc.rows[static_cast<std::size_t>(i)];
        y -= kPitch;
        rightAt(page, x0 + 6, y, std::to_string(i + 1));
        page.TextAt(x0 + 9, y, cut(page, trimmed(c.name.str()), 26));
        const int k = static_cast<int>(c.kind);
        page.TextAt(x0 + 36, y, (k >= 0 && k < kActionKinds) ? textFor(kKindKeys[k], nor) : "");
        rightAt(page, x0 + 85, y, num(c.N, "0.00", ctx));
        rightAt(page, x0 + 98, y, num(c.My, "0.00", ctx));
        rightAt(page, x0 + 111, y, num(c.Mz, "0.00", ctx));
        const bool permanent = c.kind == ActionKind::Permanent;
        rightAt(page, x0 + 121, y, permanent ? "-" : num(c.psi0, "0.00", ctx));
        rightAt(page, x0 + 131, y, permanent ? "-" : num(c.psi1, "0.00", ctx));
        rightAt(page, x0 + 141, y, permanent ? "-" : num(c.psi2, "0.00", ctx));
        page.TextAt(x0 + 145, y, className(c.loadDurationClass, nor));
    }
    // The shear forces of the rows that have one, four rows to a line (none without shear).
    std::vector<std::string> shear;
    for (int i = 0; i < lc.count && i < kMaxLoadCases; ++i) {
        const LoadCase& c = lc.rows[static_cast<std::size_t>(i)];
        if (c.Vy != 0 || c.Vz != 0)
            shear.push_back(std::to_string(i + 1) + ": Vy = " + num(c.Vy, "0.00", ctx) +
                            ", Vz = " + num(c.Vz, "0.00", ctx));
    }
    for (std::size_t k = 0; k < shear.size(); k += 4) {
        y -= kPitch;
        if (k == 0) {
            page.SetFontItalic(true);
            page.TextAt(x0 + 2, y, say(s, "report.shear_kn"));
            page.SetFontItalic(false);
        }
        std::string line;
        for (std::size_t m = k; m < shear.size() && m < k + 4; ++m) line += (m == k ? "" : ";   ") + shear[m];
        page.TextAt(x0 + 20, y, line);
    }
    plainBodyFont(page, kSize);
    y -= 6;
    const ActionFactors& f = lc.factors;
    page.TextAt(x0, y,
                std::string(say(s, "report.partial_factors_on_actions_en")) + "gamma G,sup = " +
                    num(f.gammaGsup, "0.00", ctx) + ",  gamma G,inf = " + num(f.gammaGinf, "0.00", ctx) +
                    ",  gamma Q = " + num(f.gammaQ, "0.00", ctx) + ",  xi = " + num(f.xi, "0.00", ctx));
    if (s.gamma_d != 1.0f) {
        // The code set's factor on the design actions (gamma_d, K_FI), in every factor below.
        y -= 5;
        page.TextAt(x0, y,
                    std::string(say(s, "report.factor_on_every_design_action")) + num(s.gamma_d, "0.00", ctx) +
                        std::string(say(s, "report.included_in_the_factors_of")));
    }
    y -= 5;
    page.TextAt(
        x0, y,
        std::string(say(s, "report.expression")) +
            (f.rule == CombinationRule::Eq610ab ? std::string(say(s, "report.6_10a_and_6_10b")) : std::string("6.10")) +
            std::string(say(s, "report.each_combination_with_the_kmod")));
    return y;
}

// The governing combination named in full once (the table cuts long names), wrapped
// after a term where it does not fit one line.
double printGoverningCombination(const DesignState& s, DrawingSurface& page, double x0, double y) {
    const CombinationResults* r = s.combinations.get();
    if (!r || r->governing < 0) return y;
    const Combination& c = r->list[static_cast<std::size_t>(r->governing)];
    std::string line = std::string(say(s, "report.governing_combination")) + std::to_string(r->governing + 1) +
                       std::string(say(s, "report.of")) + std::to_string(r->list.size()) + ": ";
    const std::string terms = describeCombination(c, s.loadCases.rows.data(), s.loadCases.count);
    const double width = 180 - x0;
    std::size_t at = 0;
    while (at < terms.size()) {
        std::size_t next = terms.find(" + ", at);
        const std::string term = terms.substr(at, next == std::string::npos ? std::string::npos : next - at);
        const std::string joined = line + (line.back() == ' ' || line.empty() ? "" : " + ") + term;
        if (page.TextWidth(joined) > width && !line.empty() && line.back() != ' ') {
            y -= 5;
            page.TextAt(x0, y, line + " +");
            line = "    " + term;
        } else {
            line = joined;
        }
        at = next == std::string::npos ? terms.size() : next + 3;
    }
    y -= 5;
    page.TextAt(x0, y, cut(page, line, width));
    return y;
}

// With fire design: the accidental combination that governs the fire check.
double printFireCombination(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, double x0, double y) {
    const CombinationResults* r = s.combinations.get();
    if (s.fire.fireOn == kFalse || !r || r->fireGoverning < 0) return y;
    const Combination& c = r->accidental[static_cast<std::size_t>(r->fireGoverning)];
    y -= 5;
    page.TextAt(
        x0, y,
        cut(page,
            std::string(say(s, "report.fire_en_1990_6_11b")) + (s.loadCases.psi1Fire != kFalse ? "psi1" : "psi2") +
                std::string(say(s, "report.accidental_combination")) + std::to_string(r->fireGoverning + 1) +
                std::string(say(s, "report.of")) + std::to_string(r->accidental.size()) + ": " +
                describeCombination(c, s.loadCases.rows.data(), s.loadCases.count),
            180 - x0));
    y -= 5;
    page.TextAt(x0 + 4, y,
                "N d,fi = " + num(c.N, "0.00", ctx) + " kN,  My d,fi = " + num(c.My, "0.00", ctx) +
                    " kNm,  Mz d,fi = " + num(c.Mz, "0.00", ctx) + " kNm");
    return y;
}

// Every combination, or as many of those with the largest utilisations as the page holds.
void printCombinations(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, double x0, double y0) {
    const CombinationResults* r = s.combinations.get();
    if (!r) return;
    const bool nor = norwegian(s);
    underlined(page, x0, y0, say(s, "report.load_combinations_en_1990_6"));
    double y = y0 - 6;
    plainBodyFont(page, kTableSize);
    page.SetFontItalic(true);
    rightAt(page, x0 + 6, y, say(s, "report.no"));
    page.TextAt(x0 + 9, y, say(s, "report.combination"));
    // Every column within the 170 mm of the page's frame; the governing combination is
    // named in full above the table, which shortens long ones.
    page.TextAt(x0 + 59, y, say(s, "report.eq"));
    rightAt(page, x0 + 80, y, "N (kN)");
    rightAt(page, x0 + 94, y, "My (kNm)");
    rightAt(page, x0 + 108, y, "Mz (kNm)");
    page.TextAt(x0 + 111, y, say(s, "report.class"));
    rightAt(page, x0 + 136, y, "kmod");
    rightAt(page, x0 + 145, y, "Uf");
    page.TextAt(x0 + 148, y, say(s, "report.check"));
    page.SetFontItalic(false);

    const int n = static_cast<int>(r->list.size());
    const int room = static_cast<int>((y - kBottom) / kPitch);
    std::vector<int> shown(static_cast<std::size_t>(n));
    std::iota(shown.begin(), shown.end(), 0);
    if (n > room) {
        // The combinations with the largest utilisations (the governing one among them),
        // in the order of the list; one line says how many are left out.
        const auto uf = [&](int i) {
            const CombinationOutcome& o = r->outcome[static_cast<std::size_t>(i)];
            return o.status.ok() ? o.largest.Uf : std::numeric_limits<float>::infinity();
        };
        std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
            if (a == r->governing || b == r->governing) return a == r->governing && b != r->governing;
            return uf(a) > uf(b);
        });
        shown.resize(static_cast<std::size_t>(std::max(1, room - 1)));
        std::sort(shown.begin(), shown.end());
    }
    for (int i : shown) {
        const Combination& c = r->list[static_cast<std::size_t>(i)];
        const CombinationOutcome& o = r->outcome[static_cast<std::size_t>(i)];
        const bool governing = i == r->governing;
        y -= kPitch;
        page.SetFontBold(governing);
        rightAt(page, x0 + 6, y, (governing ? "* " : "") + std::to_string(i + 1));
        page.TextAt(x0 + 9, y, cut(page, describeCombination(c, s.loadCases.rows.data(), s.loadCases.count), 48));
        page.TextAt(x0 + 59, y, expressionName(c.expression));
        rightAt(page, x0 + 80, y, num(c.N, "0.00", ctx));
        rightAt(page, x0 + 94, y, num(c.My, "0.00", ctx));
        rightAt(page, x0 + 108, y, num(c.Mz, "0.00", ctx));
        page.TextAt(x0 + 111, y, className(c.loadDurationClass, nor));
        // The check's name within the frame (22 mm).
        const auto check = [&](std::string_view text) { page.TextAt(x0 + 148, y, cut(page, std::string(text), 22)); };
        if (o.status.ok() && o.largest.check == CheckId::None) {
            rightAt(page, x0 + 136, y, num(o.kmod, "0.00", ctx));
            rightAt(page, x0 + 145, y, "-");
            check(say(s, "report.not_checked_no_f_t"));
        } else if (o.status.ok()) {
            rightAt(page, x0 + 136, y, num(o.kmod, "0.00", ctx));
            rightAt(page, x0 + 145, y,
                    std::isfinite(o.largest.Uf) ? FormatUf(o.largest.Uf, ctx.decimalSeparator)
                                                : std::string(say(s, "report.not_proven")));
            check(checkText(o.largest.check, nor));
        } else {
            rightAt(page, x0 + 145, y, "-");
            check(say(s, "report.not_checked_2"));
        }
    }
    page.SetFontBold(false);
    y -= kPitch + 1;
    page.SetFontItalic(true);
    std::string foot = std::string(say(s, "report.the_governing_combination_the_largest"));
    if (static_cast<int>(shown.size()) < n)
        foot += std::string(say(s, "report.sep")) + std::to_string(n - static_cast<int>(shown.size())) +
                std::string(say(s, "report.further_combinations_with_smaller_utilisations"));
    page.TextAt(x0, y, foot);
    page.SetFontItalic(false);
}

}  // namespace

bool ReportHasLoadCasesPage(const DesignState& s) {
    return s.loadCases.useLoadCases != kFalse && s.combinations && s.combinations->governing >= 0;
}

void PrintLoadCases(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0) {
    plainBodyFont(page, kSize);
    double y = printLoadCases(s, page, ctx, x0, y0);
    y = printGoverningCombination(s, page, x0, y);
    y = printFireCombination(s, page, ctx, x0, y);
    printCombinations(s, page, ctx, x0, y - 9);
}

void PrintLoadCasesReport(const DesignState& s, DrawingSurface& page, const ReportContext& context) {
    PrintFollowingPage(s, page, context, 2, 8, PrintLoadCases);
}

}  // namespace stavrex
