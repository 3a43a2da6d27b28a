// Report page 2, section 7: the fire design of the column to EN 1995-1-2 (reduced
// cross-section method) as the last recalculation left it: the inputs, the
// charring, a sketch of the residual section with its properties, the design
// values in fire, the checks written out with their numbers, the verdict at the
// required time and the fire resistance.
#include <cmath>
#include <string>

#include "calc/fire.h"
#include "calc/load_cases.h"
#include "calc/pictures/fire_check_picture.h"
#include "calc/pictures/fire_section_sketch.h"
#include "calc/verdict.h"
#include "report/print_report.h"
#include "report/report_text.h"

namespace stavrex {

using namespace report;

namespace {

// The size given to plainBodyFont at the start of the fire page, so the rows below it are laid out
// for this text size.
constexpr int16_t kSize = SectionHeadingSize;

// Leaves the underline off afterwards, whatever it was before, so a caller can go straight on with
// plain text.
void underlined(DrawingSurface& page, double x, double y, std::string_view text) {
    page.SetFontUnderline(true);
    page.TextAt(x, y, text);
    page.SetFontUnderline(false);
}

// Ends with bold off, like underlined. Rows written with labelAndValue switch bold on and off
// around the call themselves.
void bold(DrawingSurface& page, double x, double y, std::string_view text) {
    page.SetFontBold(true);
    page.TextAt(x, y, text);
    page.SetFontBold(false);
}

// The faces that are exposed, in words.
std::string exposedFaces(const DesignState& s) {
    // A tube is reported as exposed all round whatever its four face flags hold; the flags count
    // only for the other section types.
    const bool nor = norwegian(s);
    if (s.sectionType == "Tube") return textFor("report.all_round", nor);
    struct Face {
        int16_t FireInputs::*flag;
        const char* key;
    };
    // Pairs each flag of FireInputs with the text naming its face. The order here is the order in
    // print: with top and left set, the row reads the top text, a comma, then the left text.
    static const Face faces[4] = {{&FireInputs::exposedTop, "report.face_top"},
                                  {&FireInputs::exposedBottom, "report.face_bottom"},
                                  {&FireInputs::exposedLeft, "report.face_left"},
                                  {&FireInputs::exposedRight, "report.face_right"}};
    // Stays empty until the first exposed face is added, which decides both the separator and the
    // word for no faces at all.
    std::string out;
    for (const Face& f : faces) {
        if (s.fire.*(f.flag) == kFalse) continue;
        out += (out.empty() ? "" : ", ") + textFor(f.key, nor);
    }
    return out.empty() ? textFor("report.none", nor) : out;
}

// 7.1: the inputs of the fire check.
double printInputs(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, double x0, double y0) {
    // Writes the rows downwards from y0 and returns the y of the last one, so the caller can
    // continue below a block whose number of rows varies.
    const FireInputs& f = s.fire;
    const FireResults& r = s.fireResults;
    underlined(page, x0, y0, say(s, "report.inputs_en_1995_1_2"));
    double y = y0 - 6;
    labelAndValue(page, x0, y, say(s, "report.fire_exposure_time_t"), x0 + 52, num(f.t_fire, "0.0", ctx) + " min");
    page.TextAt(x0 + 60, y, std::string(say(s, "report.exposed_faces")) + exposedFaces(s));
    y -= 5;
    // The rate the check used; where it did not run, the typed one or none.
    const bool ran = r.status.outcome == FireOutcome::Completed || r.status.outcome == FireOutcome::BurntThrough;
    // Three cases: the rate from the results when the check ran, also when the section burnt
    // through; otherwise the typed rate; otherwise a dash, because a rate that was not typed is
    // known only from the check.
    const std::string beta = ran                      ? num(r.beta_n, "0.00", ctx) + " mm/min"
                             : f.betaNTyped != kFalse ? num(f.beta_n, "0.00", ctx) + " mm/min"
                                                      : std::string("-");
    // A dash stands for a table rate that the check did not supply: it did not run, or its table
    // value is not above 0.
    const std::string table = ran && r.beta_n_table > 0 ? num(r.beta_n_table, "0.00", ctx) : std::string("-");
    labelAndValue(page, x0, y, "beta n =", x0 + 52, beta);
    // With a typed rate, the table's rate is put beside it for comparison and the closing bracket
    // is added here, so the text in the table of texts must leave its bracket open.
    page.TextAt(x0 + 60, y,
                f.betaNTyped != kFalse ? std::string(say(s, "report.typed_table_3_1")) + table + ")"
                                       : std::string(say(s, "report.table_3_1")));
    labelAndValue(page, x0 + 100, y, "k mod,fi =", x0 + 127, num(kFireKmod, "0.00", ctx));
    labelAndValue(page, x0 + 135, y, "gamma M,fi =", x0 + 170, num(f.gammaM_fi, "0.00", ctx));
    y -= 5;
    labelAndValue(page, x0, y, say(s, "report.buckling_length_factor_in_fire"), x0 + 52,
                  num(f.lengthFactor_fi, "0.00", ctx));
    // Combinations still held in the state are ignored while load cases are switched off. The
    // pointer is only borrowed from the state and may be null.
    const CombinationResults* lc = s.loadCases.useLoadCases != kFalse ? s.combinations.get() : nullptr;
    // A negative fireGoverning means that no accidental combination governs, so the test must come
    // before the index is cast to an unsigned type. A governing combination takes precedence over
    // typed loads, and typed loads over the eta fi row.
    if (lc && lc->fireGoverning >= 0) {
        // The loads in fire of the accidental combination that governs (EN 1990 6.11b).
        const Combination& c = lc->accidental[static_cast<std::size_t>(lc->fireGoverning)];
        // The text is cut at 180 on the page's x axis: with x0 = 10 it starts at 70 and has 110
        // left.
        page.TextAt(x0 + 60, y,
                    cutToWidth(page,
                               std::string(say(s, "report.loads_in_fire_accidental_combination")) +
                                   describeCombination(c, s.loadCases.rows.data(), s.loadCases.count),
                               180 - (x0 + 60)));
    } else if (f.fireLoadsTyped != kFalse)
        page.TextAt(x0 + 60, y, say(s, "report.design_loads_in_fire_typed"));
    else
        page.TextAt(x0 + 60, y, "E d,fi = eta fi x E d,   eta fi = " + num(f.eta_fi, "0.00", ctx));
    // The loads in fire as the check used them; typed ones as typed where the check
    // did not get so far (the report computes nothing).
    const bool loadsKnown = r.status.outcome == FireOutcome::Completed;
    // Without a completed check, only typed loads can be shown, and only while no load case
    // combinations are in use. Otherwise the row is left out and the buckling length row is the
    // last one.
    if (!loadsKnown && (f.fireLoadsTyped == kFalse || lc)) return y;
    y -= 5;
    // Past the return above, loads that do not come from the results are typed ones, so the
    // fallback to the inputs in these three values never prints an unused field.
    labelAndValue(page, x0, y, "N d,fi =", x0 + 40, num(loadsKnown ? r.Nd_fi : f.N_fi, "0.00", ctx) + " kN");
    labelAndValue(page, x0 + 60, y, "My d,fi =", x0 + 100, num(loadsKnown ? r.Myd_fi : f.My_fi, "0.00", ctx) + " kNm");
    labelAndValue(page, x0 + 110, y, "Mz d,fi =", x0 + 150, num(loadsKnown ? r.Mzd_fi : f.Mz_fi, "0.00", ctx) + " kNm");
    return y;
}

// 7.2 and 7.3: charring and the residual section with its sketch.
double printCharring(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, double x0, double y0) {
    // Reads the charring results without testing them; PrintFireDesign calls this only when the
    // check completed or the section burnt through.
    const FireResults& r = s.fireResults;
    underlined(page, x0, y0, say(s, "report.charring_en_1995_1_2"));
    double y = y0 - 6;
    // The product is not worked out here: each number is taken from the results and rounded by
    // itself. For example, 0.80 x 30.0 is followed by the stored depth, 24.0 mm.
    page.TextAt(x0, y,
                "d char,n = beta n x t = " + num(r.beta_n, "0.00", ctx) + " x " + num(r.t, "0.0", ctx) + " = " +
                    num(r.d_char, "0.0", ctx) + " mm");
    y -= 5;
    page.TextAt(x0, y,
                "d ef = d char,n + k0 x d0 = " + num(r.d_char, "0.0", ctx) + " + " + num(r.k0, "0.00", ctx) + " x " +
                    num(kFireD0, "0", ctx) + " = " + num(r.d_ef, "0.0", ctx) + " mm");
    y -= 5;
    page.SetFontItalic(true);
    page.TextAt(x0, y, say(s, "report.k0_t_20_below_20"));
    page.SetFontItalic(false);

    y -= 9;
    underlined(page, x0, y, say(s, "report.residual_section_mm_mm2_mm3"));
    y -= 6;
    // The sizes are written out for a burnt-through section too, since they show why nothing is
    // left. With b = 200, n b = 2 and d ef = 31.0 the row reads 200 - 2 x 31.0 = 138.0 mm.
    if (r.rectangle) {
        page.TextAt(x0, y,
                    "b fi = b - n b x d ef = " + num(s.b, "0", ctx) + " - " + std::to_string(r.n_b) + " x " +
                        num(r.d_ef, "0.0", ctx) + " = " + num(r.b_fi, "0.0", ctx) + " mm");
        y -= 5;
        page.TextAt(x0, y,
                    "h fi = h - n h x d ef = " + num(s.h, "0", ctx) + " - " + std::to_string(r.n_h) + " x " +
                        num(r.d_ef, "0.0", ctx) + " = " + num(r.h_fi, "0.0", ctx) + " mm");
    } else {
        page.TextAt(x0, y,
                    "d fi = d - 2 x d ef = " + num(s.d, "0", ctx) + " - 2 x " + num(r.d_ef, "0.0", ctx) + " = " +
                        num(r.d_fi, "0.0", ctx) + " mm");
    }
    // Area, moments of inertia and radii are shown only after a completed check; a burnt-through
    // section ends with its size rows.
    if (r.status.outcome == FireOutcome::Completed) {
        y -= 6;
        labelAndValue(page, x0, y, "A fi =", x0 + 30, num(r.A_fi, "0", ctx));
        labelAndValue(page, x0 + 35, y, "Iy fi =", x0 + 65, num(r.Iy_fi, "0.00E+00", ctx));
        labelAndValue(page, x0 + 70, y, "Wy fi =", x0 + 100, num(r.Wy_fi, "0.00E+00", ctx));
        labelAndValue(page, x0 + 105, y, "iy fi =", x0 + 125, num(r.iy_fi, "0.0", ctx));
        y -= 5;
        labelAndValue(page, x0 + 35, y, "Iz fi =", x0 + 65, num(r.Iz_fi, "0.00E+00", ctx));
        labelAndValue(page, x0 + 70, y, "Wz fi =", x0 + 100, num(r.Wz_fi, "0.00E+00", ctx));
        labelAndValue(page, x0 + 105, y, "iz fi =", x0 + 125, num(r.iz_fi, "0.0", ctx));
    }
    if (r.rectangle && r.status.outcome == FireOutcome::Completed) {
        // The eccentricity of N_fi when one face of a pair chars, and the moments it adds.
        y -= 6;
        // One row when the load follows the residual centroid, two when the shift adds moments, so
        // the returned y differs by 5 between the cases.
        if (s.fire.loadCentred != kFalse) {
            page.SetFontItalic(true);
            page.TextAt(x0, y, say(s, "report.the_load_follows_the_residual"));
            page.SetFontItalic(false);
        } else {
            page.TextAt(x0, y,
                        std::string(say(s, "report.centroid_shift_by_one_sided")) + "e y,fi = " +
                            num(r.e_y_fi, "0.0", ctx) + " mm, e z,fi = " + num(r.e_z_fi, "0.0", ctx) + " mm");
            y -= 5;
            page.TextAt(x0, y,
                        "N d,fi x e y,fi = " + num(r.My_e_fi, "0.00", ctx) + " kNm, N d,fi x e z,fi = " +
                            num(r.Mz_e_fi, "0.00", ctx) + " kNm " + std::string(say(s, "report.in_my_d_fi_and")));
        }
    }
    return y;
}

// The sketch of the residual section, to scale, beside the charring rows.
void printSketch(const DesignState& s, DrawingSurface& page, double x, double y, double size) {
    // Takes the original size and the exposed faces from the inputs but the depth from the
    // results, so it too needs a check that has run.
    const FireResults& r = s.fireResults;
    FireSectionSketch k;
    k.rectangle = s.sectionType != "Tube";
    k.b = s.b;
    k.h = s.h;
    k.d = s.d;
    k.d_ef = r.d_ef;
    k.top = s.fire.exposedTop != kFalse;
    k.bottom = s.fire.exposedBottom != kFalse;
    k.left = s.fire.exposedLeft != kFalse;
    k.right = s.fire.exposedRight != kFalse;
    // One unit of the page is about a millimetre both ways; lines a quarter of a
    // millimetre wide at 600 dots per inch.
    DrawFireSectionSketch(page, k, x, y, size, size, 1.0, 3);
    // Sets the line width and text colour again so that the charring rows, written next, do not
    // depend on what the sketch left behind.
    page.SetLineWidth(1);
    page.SetTextColour(kBlack);
}

// 7.4: design values, stresses and stability factors in fire.
double printDesignValues(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, double x0, double y0) {
    const FireResults& r = s.fireResults;
    underlined(page, x0, y0, say(s, "report.design_values_in_fire_en"));
    double y = y0 - 6;
    // The parts k and g are shared by both strength rows, with only the characteristic strength
    // between them. Factors of 1.00 and 1.25, a strength of 24.00 and gamma M,fi 1.00 read 1.00 x
    // 1.25 x 24.00 / 1.00 = 30.00.
    const std::string k = num(kFireKmod, "0.00", ctx) + " x " + num(r.k_fi, "0.00", ctx) + " x ";
    // Uses the partial factor stored with the results, the one belonging to the strengths printed
    // after it, not the input field.
    const std::string g = " / " + num(r.gammaM_fi, "0.00", ctx) + " = ";
    page.TextAt(x0, y,
                "f c,0,d,fi = k mod,fi x k fi x f c,0,k / gamma M,fi = " + k + num(s.fc0k, "0.00", ctx) + g +
                    num(r.fc0d_fi, "0.00", ctx));
    y -= 5;
    page.TextAt(x0, y,
                "f m,y,d,fi = k mod,fi x k fi x f m,k / gamma M,fi = " + k + num(s.fmk, "0.00", ctx) + g +
                    num(r.fmd_y_fi, "0.00", ctx) + ",   f m,z,d,fi = " + num(r.fmd_z_fi, "0.00", ctx));
    y -= 5;
    page.TextAt(x0, y,
                "E fi = k fi x E 0,05 = " + num(r.k_fi, "0.00", ctx) + " x " + num(s.E0_05, "0", ctx) + " = " +
                    num(r.E_fi, "0", ctx));
    page.SetFontItalic(true);
    page.TextAt(x0 + 95, y, say(s, "report.k_fi_table_2_1"));
    page.SetFontItalic(false);
    y -= 5;
    labelAndValue(page, x0, y, "Sigma c,0,d,fi =", x0 + 38, num(r.sigma_c0d_fi, "0.00", ctx));
    labelAndValue(page, x0 + 50, y, "Sigma m,y,d,fi =", x0 + 88, num(r.sigma_myd_fi, "0.00", ctx));
    labelAndValue(page, x0 + 100, y, "Sigma m,z,d,fi =", x0 + 138, num(r.sigma_mzd_fi, "0.00", ctx));
    y -= 5;
    labelAndValue(page, x0, y, "Lk,y,fi =", x0 + 38, num(r.Lk_y_fi, "0.00", ctx) + " m");
    labelAndValue(page, x0 + 50, y, "lambda rel,y,fi =", x0 + 88, num(r.lambda_rel_y_fi, "0.00", ctx));
    page.SetFontBold(true);
    labelAndValue(page, x0 + 100, y, "kc,y,fi =", x0 + 138, num(r.kc_y_fi, "0.00", ctx));
    page.SetFontBold(false);
    y -= 5;
    labelAndValue(page, x0, y, "Lk,z,fi =", x0 + 38, num(r.Lk_z_fi, "0.00", ctx) + " m");
    labelAndValue(page, x0 + 50, y, "lambda rel,z,fi =", x0 + 88, num(r.lambda_rel_z_fi, "0.00", ctx));
    page.SetFontBold(true);
    labelAndValue(page, x0 + 100, y, "kc,z,fi =", x0 + 138, num(r.kc_z_fi, "0.00", ctx));
    page.SetFontBold(false);
    y -= 5;
    // Takes two rows when kcrit was computed and a single italic one otherwise; the returned y
    // accounts for this.
    if (r.kcritComputed) {
        labelAndValue(page, x0, y, "lef,fi =", x0 + 38, num(r.lef_fi, "0.00", ctx) + " m");
        labelAndValue(page, x0 + 50, y, "Sigma crit,fi =", x0 + 88, num(r.sigma_mcrit_fi, "0.00", ctx));
        labelAndValue(page, x0 + 100, y, "lambda rel,m,fi =", x0 + 138, num(r.lambda_rel_m_fi, "0.00", ctx));
        y -= 5;
        page.SetFontBold(true);
        labelAndValue(page, x0 + 100, y, "kcrit,fi =", x0 + 138, num(r.kcrit_fi, "0.00", ctx));
        page.SetFontBold(false);
    } else {
        page.SetFontItalic(true);
        page.TextAt(x0, y, say(s, "report.no_lateral_torsional_buckling_in"));
        page.SetFontItalic(false);
    }
    return y;
}

// The verdict at the required time, the governing check and the resistance.
void printVerdict(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, double x0, double y) {
    const bool nor = norwegian(s);
    const FireResults& r = s.fireResults;
    std::string line = std::string(say(s, "report.fire_resistance")) + FireVerdictText(s, ctx.decimalSeparator);
    // A governing check is named only after a completed check; in the other outcomes, or when none
    // is returned, the line ends with the verdict itself.
    const char* governing = r.status.outcome == FireOutcome::Completed ? fireGoverningCheck(r) : nullptr;
    if (governing) {
        FireCheckLine lines[kFireCheckLines];
        const int n = fireChecks(r, lines);
        for (int k = 0; k < n; ++k) {
            // The string_view makes this compare the characters; two plain char pointers would
            // compare addresses.
            if (std::string_view(lines[k].equation) != governing) continue;
            line += std::string(say(s, "report.governing_ec5_eq")) + FireEquationName(governing, nor);
            // An infinite or undefined utilisation is left out, and the equation is named without
            // a number.
            if (std::isfinite(lines[k].Uf)) line += ", Uf = " + FormatUf(lines[k].Uf, ctx.decimalSeparator);
        }
    }
    bold(page, x0, y, line);
    // The resistance shares the verdict's row, 140 to the right, and is skipped when there is no
    // text for it.
    const std::string resistance = FireResistanceText(r, nor);
    if (!resistance.empty()) bold(page, x0 + 140, y, resistance);
}

}  // namespace

// Gives 1 to 3. PaintReport starts its extra sheets on the same two conditions, so a change to
// either must be made in both places or the printed numbering no longer matches the sheets.
int16_t ReportPageCount(const DesignState& s) {
    return static_cast<int16_t>(1 + (ReportHasLoadCasesPage(s) ? 1 : 0) + (s.fire.fireOn != kFalse ? 1 : 0));
}

// Stops early in two cases, each still closing with the verdict: after the inputs when the check
// did not run, and after the charring when the section burnt through. Only a completed check
// reaches the design values and equations.
void PrintFireDesign(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0) {
    plainBodyFont(page, kSize);
    const FireResults& r = s.fireResults;
    double y = printInputs(s, page, ctx, x0, y0);
    const bool checked = r.status.outcome == FireOutcome::Completed || r.status.outcome == FireOutcome::BurntThrough;
    if (!checked) {
        y -= 10;
        bold(page, x0, y,
             std::string(say(s, "report.the_fire_check_was_not")) + FireReasonText(r.status.reason, norwegian(s)));
        printVerdict(s, page, ctx, x0, y - 8);
        return;
    }
    y -= 9;
    // Drawn before y is overwritten by printCharring, so that the sketch starts level with the
    // charring heading.
    printSketch(s, page, x0 + 140, y + 2, 36);
    y = printCharring(s, page, ctx, x0, y);
    if (r.status.outcome == FireOutcome::BurntThrough) {
        y -= 10;
        bold(page, x0, y, say(s, "report.the_section_has_burnt_through"));
        printVerdict(s, page, ctx, x0, y - 8);
        return;
    }
    y -= 9;
    y = printDesignValues(s, page, ctx, x0, y);

    y -= 4;
    page.TextAt(x0, y, std::string(87, '='));
    // The checks, laid out as in section 6, with the residual section and the values in fire.
    const double anchor = y - 2;
    // Without a governing member pair nothing is drawn here, but the 30 below the anchor is still
    // set aside.
    if (const MemberPair p = memberPairOf(r); p.group != MemberGroup::None)
        PrintMemberEquations(page, ctx, x0, anchor, p.group, ReportMemberGroupTitle(s, p.group, true), p.first,
                             p.second);
    y = anchor - 30;
    if (r.ltbBendingComputed) {
        // 6.33 right below the member group, as 6.35.
        const double ltbAnchor = y - 4 + 32;
        // The second value is the bending strength already reduced by kcrit, for example 0.90 x
        // 30.00 = 27.00, set against the bending stress.
        PrintBendingLtbEquation(page, ctx, x0, ltbAnchor, say(s, "report.lateral_torsional_stability_in_fire"),
                                r.sigma_myd_fi, r.kcrit_fi * r.fmd_y_fi, r.Uf_633_fi);
        // Ends 18 below the y it started from, the same as the 6.35 block: from y = 70 the anchor
        // is 98 and the next y is 52.
        y = ltbAnchor - 46;
    }
    if (r.ltbCheckComputed) {
        // 6.35 right below the member group: its title at y - 4.
        const double ltbAnchor = y - 4 + 48;
        PrintLtbEquation(page, ctx, x0, ltbAnchor, say(s, "report.lateral_torsional_stability_in_fire"), r.u635_m_fi,
                         r.u635_c_fi, r.Uf_635_fi);
        // From y = 70 the anchor is 114 and the next y 52. The offsets 48 and 62 belong together,
        // as do 32 and 46 above; changing one alone shifts all that follows.
        y = ltbAnchor - 62;
    }
    // 6.13 on the residual section, one line for each axis whose shear force is above 0.
    const bool nor = norwegian(s);
    if (r.shearZComputed) {
        y -= 6;
        // The braced values are matched by position: axis, whether the section is not a rectangle,
        // force, stress, strength, utilisation. Both axes use the same shear strength.
        PrintShearLine(page, ctx, x0, y, nor, true, {'z', !r.rectangle, r.Vzd_fi, r.tau_z_fi, r.fvd_fi, r.Uf_613_z_fi});
    }
    if (r.shearYComputed) {
        y -= 6;
        PrintShearLine(page, ctx, x0, y, nor, true, {'y', !r.rectangle, r.Vyd_fi, r.tau_y_fi, r.fvd_fi, r.Uf_613_y_fi});
    }
    // Leaves a wider gap under a shear line than under an equation block, whose own height already
    // includes some space.
    printVerdict(s, page, ctx, x0, y - (r.shearZComputed || r.shearYComputed ? 7 : 4));
}

// The page count serves as this page's number: 2 without the load cases page, 3 with it. That
// holds only while fire design is on, which PaintReport tests before calling.
void PrintFireReport(const DesignState& s, DrawingSurface& page, const ReportContext& context) {
    // The last page, after the load cases when they are used.
    PrintFollowingPage(s, page, context, ReportPageCount(s), 7, PrintFireDesign);
}

}  // namespace stavrex
