#include "ui/result_table.h"

#include <stdexcept>
#include <string>

#include <QLabel>
#include <QWidget>

#include "calc/number_format.h"
#include "ui/shown_number.h"

namespace stavrex {

namespace {

ResultRow number(const char* control, int step, float DesignState::*result, const char* format, const char* unit = "") {
    ResultRow row;
    row.control = control;
    row.step = step;
    row.number = result;
    row.format = format;
    row.unit = unit;
    return row;
}

ResultRow text(const char* control, int step, QString (*shown)(const DesignState&, char)) {
    ResultRow row;
    row.control = control;
    row.step = step;
    row.text = shown;
    return row;
}

std::vector<ResultRow> makeResultTable() {
    using S = DesignState;
    return {
        // 3. The column's material.
        number("Lbl_fc0k", 3, &S::fc0k, "0.00"),
        number("Lbl_fmk", 3, &S::fmk, "0.00"),
        number("Lbl_fc90k", 3, &S::fc90k, "0.00"),
        number("Lbl_E05", 3, &S::E0_05, "0"),
        number("Lbl_dens", 3, &S::dens, "00", " kg/m3"),
        // 5.-8. Classes and factors.
        text("Lbl_lastvar_2", 5, [](const S& s, char) { return QString::fromUtf8(s.loadDurationText.c_str()); }),
        text("Lbl_klima_2", 6, [](const S& s, char) { return QString::number(s.serviceClass); }),
        number("Lbl_kmod_2", 7, &S::kmod, "0.00"),
        number("Lbl_gam_2", 8, &S::gammaM, "0.00"),
        // 9. Section properties.
        number("Lbl_area", 9, &S::A, "0.00"),
        number("Lbl_iyy", 9, &S::Iy, "0.00E+00"),
        number("Lbl_wyy", 9, &S::Wy, "0.00E+00"),
        number("Lbl_izz", 9, &S::Iz, "0.00E+00"),
        number("lbl_wzz", 9, &S::Wz, "0.00E+00"),
        number("Lbl_itreg_y", 9, &S::iy, "0.0"),
        number("Lbl_itreg_z", 9, &S::iz, "0.0"),
        // 10.-13. Size factors, ksys (two decimals as kmod and km, more where it has them), km,
        // design strengths.
        number("Lbl_khy", 10, &S::kh_y, "0.00"),
        number("Lbl_khz", 10, &S::kh_z, "0.00"),
        text("Lbl_ksy_2", 11, [](const S& s, char sep) { return shownInput(s.ksys, "0.00", sep); }),
        number("Lbl_km_2", 12, &S::km, "0.00"),
        number("Lbl_fmdy", 13, &S::fmd_y, "0.00 "),
        number("Lbl_fmdz", 13, &S::fmd_z, "0.00 "),
        number("Lbl_fc0d", 13, &S::fc0d, "0.00 "),
        number("Lbl_fc90d", 13, &S::fc90d, "0.00 "),
        // 15. Buckling lengths.
        number("Lbl_ky", 15, &S::Lk_y, "0.00 "),
        number("Lbl_kz", 15, &S::Lk_z, "0.00 "),
        // 16.-17. Stresses and beta_c.
        number("Lbl_sigma_c0d_3", 16, &S::sigma_c0d, "0.00"),
        number("Lbl_sigma_myd_3", 16, &S::sigma_myd, "0.00"),
        number("Lbl_sigma_mzd_3", 16, &S::sigma_mzd, "0.00"),
        number("Lbl_beta_c", 17, &S::beta_c, "0.00"),
        // 20. Effective length for lateral torsional buckling.
        number("Lbl_leff_2", 20, &S::lef, "0.00 "),
        // 22. Support design strengths.
        number("lbl_fc90d_trykk_top_2", 22, &S::fc90d_top, "0.00 "),
        number("lbl_fc90d_trykk_bunn_2", 22, &S::fc90d_bunn, "0.00 "),
    };
}

}  // namespace

const std::vector<ResultRow>& mainWindowResultTable() {
    static const std::vector<ResultRow> t = makeResultTable();
    return t;
}

QString resultText(const ResultRow& row, const DesignState& state, char decimalSeparator) {
    if (row.text) return row.text(state, decimalSeparator);
    return shownNumber(state.*row.number, row.format, decimalSeparator) + QString::fromUtf8(row.unit);
}

std::vector<BoundResult> bindResultTable(const QWidget& root, const std::vector<ResultRow>& table) {
    std::vector<BoundResult> bound;
    bound.reserve(table.size());
    for (const ResultRow& row : table) {
        auto* label = root.findChild<QLabel*>(QString::fromUtf8(row.control));
        if (!label) throw std::logic_error(std::string("no value label named ") + row.control + " in the window");
        bound.push_back({&row, label});
    }
    return bound;
}

}  // namespace stavrex
