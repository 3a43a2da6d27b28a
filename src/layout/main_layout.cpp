#include "layout/main_layout.h"

#include <algorithm>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace stavrex {

// ---- MainLayout ------------------------------------------------------------------------

bool MainLayout::contains(std::string_view name) const { return index_.find(name) != index_.end(); }

const LayoutItem& MainLayout::item(std::string_view name) const {
    auto it = index_.find(name);
    if (it == index_.end()) throw std::out_of_range("no control named " + std::string(name) + " in the layout");
    return items_[it->second];
}

LayoutItem& MainLayout::edit(std::string_view name) { return const_cast<LayoutItem&>(std::as_const(*this).item(name)); }

void MainLayout::add(LayoutItem item) {
    index_[item.name] = items_.size();
    items_.push_back(std::move(item));
}

TwipRect MainLayout::absolute(std::string_view name) const {
    TwipRect r = rect(name);
    std::string parent = item(name).parent;
    while (contains(parent)) {
        const LayoutItem& p = item(parent);
        r.left += p.rect.left;
        r.top += p.rect.top;
        parent = p.parent;
    }
    return r;
}

// ---- the design -------------------------------------------------------------------------

namespace {

struct Designed {
    const char* name;
    const char* parent;
    double left, top, width, height;
};

// Every control of frmMain with its designed container, place and size (twips).
// Frames and panels get their places from the rules; their designed values here
// are those of the designed window size.
const Designed kDesign[] = {
    // Input side
    {"Fra_input", "frmMain", 77, 0, 6912, 9826},
    {"Pic_id", "Fra_input", 69, 240, 6774, 1210},
    {"lbl_prosjekt", "Pic_id", 68, 24, 1500, 225},
    {"txtprosjekt", "Pic_id", 135, 242, 5351, 285},
    {"lbl_col_id", "Pic_id", 68, 577, 1500, 225},
    {"txtid", "Pic_id", 135, 902, 5351, 285},

    {"Fra_material", "Fra_input", 135, 1500, 6705, 1179},
    {"cboMat", "Fra_material", 120, 300, 1500, 315},
    {"Lbl_fmk1", "Fra_material", 1800, 330, 780, 225},
    {"Lbl_fmk", "Fra_material", 2600, 300, 735, 270},
    {"Lbl_fc0k1", "Fra_material", 3450, 330, 780, 225},
    {"Lbl_fc0k", "Fra_material", 4250, 300, 735, 270},
    {"Lbl_fc90k1", "Fra_material", 5100, 330, 780, 225},
    {"Lbl_fc90k", "Fra_material", 5900, 300, 735, 270},
    {"Lbl_e051", "Fra_material", 1800, 750, 780, 225},
    {"Lbl_E05", "Fra_material", 2600, 720, 735, 270},
    {"Lbl_dens1", "Fra_material", 3450, 750, 780, 225},
    {"Lbl_dens", "Fra_material", 4250, 720, 900, 270},  // wide enough for "330 kg/m3"

    {"Fra_klasser", "Fra_input", 135, 2729, 3041, 1670},
    {"Lbl_lastvar_1", "Fra_klasser", 100, 330, 1450, 225},
    {"Lbl_lastvar_2", "Fra_klasser", 1600, 300, 1340, 270},
    {"Lbl_klima_1", "Fra_klasser", 100, 640, 1450, 225},
    {"Lbl_klima_2", "Fra_klasser", 1600, 610, 600, 270},
    {"Lbl_kmod_1", "Fra_klasser", 100, 950, 700, 225},
    {"Lbl_kmod_2", "Fra_klasser", 820, 920, 600, 270},
    {"Lbl_ksy_1", "Fra_klasser", 1600, 950, 700, 225},
    {"Lbl_ksy_2", "Fra_klasser", 2320, 920, 600, 270},
    {"Lbl_km_1", "Fra_klasser", 100, 1260, 700, 225},
    {"Lbl_km_2", "Fra_klasser", 820, 1230, 600, 270},
    {"Lbl_gam_1", "Fra_klasser", 1600, 1260, 700, 225},
    {"Lbl_gam_2", "Fra_klasser", 2320, 1230, 600, 270},

    {"Fra_dim_mat", "Fra_input", 3226, 2729, 3594, 1670},
    {"Lbl_fmdy1", "Fra_dim_mat", 72, 284, 2950, 225},
    {"Lbl_fmdy", "Fra_dim_mat", 3073, 284, 495, 270},
    {"Lbl_fmdz1", "Fra_dim_mat", 72, 609, 2950, 225},
    {"Lbl_fmdz", "Fra_dim_mat", 3073, 609, 495, 270},
    {"Lbl_fc0d1", "Fra_dim_mat", 72, 934, 2950, 225},
    {"Lbl_fc0d", "Fra_dim_mat", 3073, 934, 495, 270},
    {"Lbl_fc90d1", "Fra_dim_mat", 72, 1259, 2950, 225},
    {"Lbl_fc90d", "Fra_dim_mat", 3073, 1259, 495, 270},

    {"Fra_column_data", "Fra_input", 135, 4449, 6705, 4422},
    {"Fra_dimensjoner", "Fra_column_data", 134, 221, 6504, 1636},
    {"Pic_dim", "Fra_dimensjoner", 976, 327, 5398, 1145},
    {"Pic_prof_firk", "Fra_dimensjoner", 130, 262, 976, 1260},
    {"Pic_prof_tube", "Fra_dimensjoner", 130, 262, 976, 1260},
    // Wide enough for "Rektangulært" beside its button, with a gap before "b =".
    {"Opt_rect", "Pic_dim", 432, 11, 1650, 255},
    {"Lbl_b", "Pic_dim", 1787, 11, 375, 225},
    {"Txt_b1", "Pic_dim", 2192, 11, 615, 285},
    {"Lbl_h", "Pic_dim", 2957, 11, 375, 225},
    {"Txt_h1", "Pic_dim", 3362, 11, 615, 285},
    {"Lbl_b_h", "Pic_dim", 4077, 11, 1290, 450},
    {"Opt_circle", "Pic_dim", 432, 516, 1650, 255},
    {"Lbl_d", "Pic_dim", 1787, 516, 375, 225},
    {"Txt_d", "Pic_dim", 2192, 516, 615, 285},

    {"Fra_knekk_lengder", "Fra_column_data", 134, 1907, 6504, 1327},
    {"Fra_y_knekk", "Fra_knekk_lengder", 130, 226, 2829, 1008},
    {"Pic_Knekk_y", "Fra_y_knekk", 57, 232, 2716, 706},
    {"Lbl_ky1", "Pic_Knekk_y", 27, 212, 400, 225},
    {"Txt_Ly", "Pic_Knekk_y", 477, 212, 615, 285},
    {"Lbl_x1", "Pic_Knekk_y", 1027, 212, 105, 225},
    {"Cmd_knekk_y", "Pic_Knekk_y", 1182, 112, 600, 495},
    {"Lbl_lik1", "Pic_Knekk_y", 1932, 212, 100, 225},
    {"Lbl_ky", "Pic_Knekk_y", 2082, 212, 600, 300},
    {"Fra_z_knekk", "Fra_knekk_lengder", 3009, 226, 2829, 1008},
    {"Pic_knekk_z", "Fra_z_knekk", 57, 222, 2716, 706},
    {"Lbl_kz1", "Pic_knekk_z", 54, 212, 500, 225},
    {"Txt_Lz", "Pic_knekk_z", 554, 212, 615, 285},
    {"Lbl_x2", "Pic_knekk_z", 1104, 212, 105, 225},
    {"Cmd_knekk_z", "Pic_knekk_z", 1232, 112, 600, 495},
    {"Lbl_lik2", "Pic_knekk_z", 1882, 212, 100, 225},
    {"Lbl_kz", "Pic_knekk_z", 2082, 212, 600, 300},
    {"Cmd_knekk_text", "Fra_knekk_lengder", 5888, 629, 555, 315},

    {"Fra_vipp_lengder", "Fra_column_data", 134, 3284, 6504, 1017},
    {"Check_vipping", "Fra_vipp_lengder", 260, 407, 600, 300},
    {"Cmd_input_vipp", "Fra_vipp_lengder", 976, 407, 600, 300},
    {"Lbl_leff_1", "Fra_vipp_lengder", 2276, 407, 615, 225},
    {"Lbl_leff_2", "Fra_vipp_lengder", 2891, 407, 615, 300},
    {"Pic_main_vip", "Fra_vipp_lengder", 3806, 203, 2341, 763},

    {"Fra_laster", "Fra_input", 135, 8596, 6705, 1179},
    // The choice between typed design loads and load cases, the load-cases button and
    // the note that names the governing combination.
    {"Opt_loads_0", "Fra_laster", 131, 236, 2100, 255},
    {"Opt_loads_1", "Fra_laster", 2300, 236, 1700, 255},
    {"Cmd_load_cases", "Fra_laster", 4600, 211, 1500, 300},
    {"Pic_laster", "Fra_laster", 67, 507, 6571, 354},
    {"Lbl_load_case_note", "Fra_laster", 131, 896, 6400, 225},
    // N, the moments and beside them the shear forces, in one row.
    {"Lbl_N", "Pic_laster", 131, 186, 420, 225},
    {"Txt_N", "Pic_laster", 561, 186, 720, 285},
    {"Lbl_Momy", "Pic_laster", 1366, 186, 420, 225},
    {"Txt_My", "Pic_laster", 1796, 186, 720, 285},
    {"Lbl_Momz", "Pic_laster", 2601, 186, 420, 225},
    {"Txt_Mz", "Pic_laster", 3031, 186, 720, 285},
    {"Lbl_Vy", "Pic_laster", 3836, 186, 420, 225},
    {"Txt_Vy", "Pic_laster", 4266, 186, 720, 285},
    {"Lbl_Vz", "Pic_laster", 5071, 186, 420, 225},
    {"Txt_Vz", "Pic_laster", 5501, 186, 720, 285},

    // Result side
    {"Fra_resultater", "frmMain", 7039, 0, 8141, 9826},
    {"fra_tverrsnitt", "Fra_resultater", 90, 197, 7978, 1376},
    {"Lbl_areal_1", "fra_tverrsnitt", 160, 220, 615, 225},
    {"Lbl_area", "fra_tverrsnitt", 875, 220, 735, 300},
    {"Lbl_Iyy_1", "fra_tverrsnitt", 160, 495, 615, 225},
    {"Lbl_iyy", "fra_tverrsnitt", 875, 495, 735, 300},
    {"Lbl_Wyy_1", "fra_tverrsnitt", 2410, 495, 615, 225},
    {"Lbl_wyy", "fra_tverrsnitt", 3125, 495, 735, 300},
    {"Lbl_tregy_1", "fra_tverrsnitt", 4660, 495, 1812, 348},
    {"Lbl_itreg_y", "fra_tverrsnitt", 6522, 495, 735, 300},
    {"Lbl_Izz_1", "fra_tverrsnitt", 160, 770, 495, 225},
    {"Lbl_izz", "fra_tverrsnitt", 855, 770, 735, 300},
    {"Lbl_Wzz_1", "fra_tverrsnitt", 2410, 770, 615, 225},
    {"lbl_wzz", "fra_tverrsnitt", 3125, 770, 735, 300},
    {"Lbl_tregz_1", "fra_tverrsnitt", 4660, 770, 1812, 348},
    {"Lbl_itreg_z", "fra_tverrsnitt", 6522, 770, 735, 300},
    {"Lbl_khy_1", "fra_tverrsnitt", 160, 1045, 615, 225},
    {"Lbl_khy", "fra_tverrsnitt", 1275, 1045, 495, 300},
    {"Lbl_khz_1", "fra_tverrsnitt", 2410, 1045, 615, 225},
    {"Lbl_khz", "fra_tverrsnitt", 3525, 1045, 495, 300},
    {"Lbl_beta_c_1", "fra_tverrsnitt", 4660, 1045, 735, 225},
    {"Lbl_beta_c", "fra_tverrsnitt", 6522, 1045, 495, 300},

    {"Fra_spenning", "Fra_resultater", 90, 1623, 7978, 884},
    {"Lbl_sigma_c0d_1", "Fra_spenning", 191, 336, 2055, 225},
    {"Lbl_sigma_c0d_3", "Fra_spenning", 2446, 336, 735, 270},
    {"Lbl_sigma_myd_1", "Fra_spenning", 3981, 186, 2295, 225},
    {"Lbl_sigma_myd_3", "Fra_spenning", 6376, 186, 735, 270},
    {"Lbl_sigma_mzd_1", "Fra_spenning", 3981, 506, 2415, 225},
    {"Lbl_sigma_mzd_3", "Fra_spenning", 6376, 506, 735, 270},

    {"Fra_kcy_kcz", "Fra_resultater", 122, 2557, 7897, 1670},
    {"Fra_yakse", "Fra_kcy_kcz", 79, 217, 3830, 1370},
    {"Pic_kcy", "Fra_yakse", 38, 205, 3753, 1096},
    {"Fra_zakse", "Fra_kcy_kcz", 3959, 217, 3830, 1370},
    {"Pic_kcz", "Fra_zakse", 38, 205, 3753, 1096},

    {"Fra_vipping", "Fra_resultater", 122, 4277, 7897, 688},
    {"Cmd_txt_vipping", "Fra_vipping", 7186, 206, 555, 315},
    {"Pic_vipping", "Fra_vipping", 158, 206, 7107, 447},
    {"Lbl_novipping", "Pic_vipping", 200, 90, 2400, 250},

    {"Fra_søyletrykk", "Fra_resultater", 122, 4965, 7897, 1376},
    {"Fra_trykk_top", "Fra_søyletrykk", 118, 206, 3475, 1101},
    {"cboMatTop", "Fra_trykk_top", 90, 270, 1500, 315},
    {"lbl_fc90d_trykk_top_1", "Fra_trykk_top", 1700, 300, 880, 225},
    {"lbl_fc90d_trykk_top_2", "Fra_trykk_top", 2600, 270, 700, 270},
    {"Lbl_kc_trykk_top", "Fra_trykk_top", 1700, 660, 780, 225},
    {"Txt_kc_trykk_top", "Fra_trykk_top", 2520, 630, 615, 285},
    {"Fra_trykk_bunn", "Fra_søyletrykk", 3643, 206, 3475, 1101},
    {"cboMatBottom", "Fra_trykk_bunn", 135, 270, 1500, 315},
    {"lbl_fc90d_trykk_bunn_1", "Fra_trykk_bunn", 1700, 300, 880, 225},
    {"lbl_fc90d_trykk_bunn_2", "Fra_trykk_bunn", 2600, 270, 700, 270},
    {"Lbl_kc_trykk_bunn", "Fra_trykk_bunn", 1700, 660, 780, 225},
    {"Txt_kc_trykk_bunn", "Fra_trykk_bunn", 2550, 630, 615, 285},
    {"Cmd_text_søyletrykk", "Fra_søyletrykk", 7186, 660, 555, 315},

    {"Fra_codesjekk", "Fra_resultater", 122, 6391, 7897, 3311},
    {"Pic_codesjekk", "Fra_codesjekk", 95, 232, 7739, 3013},
    // The fire status line under the frames.
    {"Lbl_fire_status", "frmMain", 77, 9876, 15103, 300},
    // The column's verdict, beside the fire status line.
    {"Lbl_verdict", "frmMain", 7700, 9876, 7480, 300},
};

}  // namespace

MainLayout designedMainLayout() {
    MainLayout layout;
    for (const Designed& d : kDesign) layout.add({d.name, d.parent, {d.left, d.top, d.width, d.height}});
    return layout;
}

// ---- WritefrmInput1 ----------------------------------------------------------------------

MainLayout layoutMainWindow(double formW, double formH) {
    MainLayout layout = designedMainLayout();
    auto R = [&layout](std::string_view name) -> TwipRect& { return layout.edit(name).rect; };
    // A rule sets the four values in this order; "designed" values are left as they are.
    auto place = [&R](std::string_view name, double left, double top) -> TwipRect& {
        TwipRect& r = R(name);
        r.left = left;
        r.top = top;
        return r;
    };
    // A rectangle set whole: its place, then its size.
    auto box = [&place](std::string_view name, double left, double top, double width, double height) {
        TwipRect& r = place(name, left, top);
        r.width = width;
        r.height = height;
    };

    // ---- input side ----
    box("Fra_input", 0.005 * formW, 0, 0.45 * formW, 0.92 * formH);
    const TwipRect& input = R("Fra_input");
    {
        TwipRect& r = R("Pic_id");
        r.left = 0.01 * input.width;  // top as designed
        r.width = 0.98 * input.width;
        r.height = 0.175 * input.width;
    }
    const TwipRect& picId = R("Pic_id");
    place("lbl_prosjekt", 0.01 * picId.width, 0.02 * picId.height);
    {
        TwipRect& r = place("txtprosjekt", 0.02 * picId.width, 0.2 * picId.height);
        r.width = 0.79 * picId.width;
        // 0.015 x Pic_id H would leave one or two pixels for typing the project's name;
        // the field gets a height of the order of txtid's, a little more for the text.
        r.height = 0.025 * input.height;
    }
    place("lbl_col_id", R("lbl_prosjekt").left, R("txtprosjekt").bottom() + 50);
    box("txtid", R("txtprosjekt").left, R("lbl_col_id").bottom() + 100, R("txtprosjekt").width, 0.02 * input.height);
    box("Fra_material", R("txtid").left, picId.bottom() + 50, 0.97 * input.width, 0.12 * input.height);
    {
        const TwipRect& m = R("Fra_material");
        box("Fra_klasser", m.left, m.bottom() + 50, 0.44 * input.width, 0.17 * input.height);
    }
    {
        const TwipRect& k = R("Fra_klasser");
        box("Fra_dim_mat", k.right() + 50, k.top, 0.52 * input.width, k.height);
    }
    {
        const TwipRect& dm = R("Fra_dim_mat");
        place("Lbl_fmdy1", 0.02 * dm.width, 0.17 * dm.height);
        place("Lbl_fmdy", 0.855 * dm.width, R("Lbl_fmdy1").top);
        const char* captions[] = {"Lbl_fmdy1", "Lbl_fmdz1", "Lbl_fc0d1", "Lbl_fc90d1"};
        const char* values[] = {"Lbl_fmdy", "Lbl_fmdz", "Lbl_fc0d", "Lbl_fc90d"};
        for (int i = 1; i < 4; ++i) {
            place(captions[i], R("Lbl_fmdy1").left, R(captions[i - 1]).bottom() + 100);
            place(values[i], R("Lbl_fmdy").left, R(captions[i]).top);
        }
    }
    box("Fra_column_data", R("Fra_klasser").left, R("Fra_dim_mat").bottom() + 50, R("Fra_material").width,
        0.42 * input.height);
    const TwipRect& column = R("Fra_column_data");
    box("Fra_dimensjoner", 0.02 * column.width, 0.05 * column.height, 0.97 * column.width, 0.37 * column.height);
    const TwipRect& dims = R("Fra_dimensjoner");
    box("Pic_dim", 0.15 * dims.width, 0.2 * dims.height, 0.83 * dims.width, 0.7 * dims.height);
    for (const char* sketch : {"Pic_prof_firk", "Pic_prof_tube"}) {
        box(sketch, 0.02 * dims.width, 0.16 * dims.height, 0.15 * dims.width, 0.77 * dims.height);
    }
    {
        const TwipRect& dim = R("Pic_dim");
        place("Opt_rect", 0.08 * dim.width, 0.01 * dim.height);
        const double row = R("Opt_rect").top;
        place("Lbl_b", R("Opt_rect").right() + 20, row);
        place("Txt_b1", R("Lbl_b").right() + 30, row);
        place("Lbl_h", R("Txt_b1").right() + 150, row);
        place("Txt_h1", R("Lbl_h").right() + 30, row);
        place("Opt_circle", R("Opt_rect").left, R("Opt_rect").bottom() + 250);
        place("Lbl_d", R("Lbl_b").left, R("Opt_circle").top);
        place("Txt_d", R("Txt_b1").left, R("Opt_circle").top);
        // The note of the rectangle stands under h, beside d (which a rectangle does not
        // use), with the room up to the panel's edge for its two lines.
        TwipRect& note = place("Lbl_b_h", R("Lbl_h").left, R("Opt_circle").top);
        note.width = std::max(600.0, dim.width - note.left - 60);
    }
    box("Fra_knekk_lengder", dims.left, dims.bottom() + 50, dims.width, 0.3 * column.height);
    const TwipRect& lengths = R("Fra_knekk_lengder");
    box("Fra_y_knekk", 0.02 * lengths.width, 0.17 * lengths.height, 0.435 * lengths.width, 0.76 * lengths.height);
    {
        const TwipRect& fy = R("Fra_y_knekk");
        box("Pic_Knekk_y", 0.02 * fy.width, 0.23 * fy.height, 0.96 * fy.width, 0.7 * fy.height);
    }
    {
        const TwipRect& py = R("Pic_Knekk_y");
        place("Lbl_ky1", 0.01 * py.width, 0.3 * py.height).width = 400;
        const double row = R("Lbl_ky1").top;
        place("Txt_Ly", R("Lbl_ky1").right() + 50, row).width = 500;
        place("Lbl_x1", R("Txt_Ly").right() + 50, row);
        place("Cmd_knekk_y", R("Lbl_x1").right() + 50, row - 100);
        place("Lbl_lik1", R("Cmd_knekk_y").right() + 150, row).width = 100;
        place("Lbl_ky", R("Lbl_lik1").right() + 50, 0.3 * py.height).width = 600;
    }
    {
        const TwipRect& fy = R("Fra_y_knekk");
        box("Fra_z_knekk", fy.right() + 50, fy.top, fy.width, fy.height);
    }
    {
        const TwipRect& fz = R("Fra_z_knekk");
        box("Pic_knekk_z", 0.02 * fz.width, 0.22 * fz.height, 0.96 * fz.width, 0.7 * fz.height);
    }
    {
        const TwipRect& pz = R("Pic_knekk_z");
        place("Lbl_kz1", 0.02 * pz.width, 0.3 * pz.height).width = 500;
        const double row = R("Lbl_kz1").top;
        place("Txt_Lz", R("Lbl_kz1").right(), row).width = 500;
        place("Lbl_x2", R("Txt_Lz").right() + 50, row);
        // The z row takes its button and value places from the y row's label widths.
        place("Cmd_knekk_z", R("Lbl_x1").right() + 100, row - 100);
        place("Lbl_lik2", R("Cmd_knekk_z").right() + 50, row).width = 100;
        place("Lbl_kz", R("Lbl_lik1").right() + 50, 0.3 * pz.height).width = 600;
    }
    {
        const TwipRect& fz = R("Fra_z_knekk");
        place("Cmd_knekk_text", fz.right() + 50, fz.top + 0.4 * fz.height);
    }
    box("Fra_vipp_lengder", lengths.left, lengths.bottom() + 50, lengths.width, 0.23 * column.height);
    {
        const TwipRect& v = R("Fra_vipp_lengder");
        TwipRect& check = place("Check_vipping", 0.04 * v.width, 0.4 * v.height);
        check.width = 700;  // "Yes" / "Ja" beside the box, short of the Input button
        check.height = 300;
        box("Cmd_input_vipp", 0.15 * v.width, 0.4 * v.height, 600, 300);
        place("Lbl_leff_1", 0.35 * v.width, R("Cmd_input_vipp").top);
        place("Lbl_leff_2", R("Lbl_leff_1").right(), R("Cmd_input_vipp").top);
        box("Pic_main_vip", R("Lbl_leff_2").right() + 300, 0.2 * v.height, 0.36 * v.width, 0.75 * v.height);
    }
    box("Fra_laster", column.left, column.bottom() + 20, column.width, 0.12 * input.height);
    {
        const TwipRect& l = R("Fra_laster");
        // The choice in the first row, the five loads in the second, the note in the third.
        place("Opt_loads_0", 0.02 * l.width, 0.2 * l.height);
        place("Opt_loads_1", R("Opt_loads_0").right() + 60, R("Opt_loads_0").top);
        place("Cmd_load_cases", l.width - R("Cmd_load_cases").width - 0.03 * l.width, R("Opt_loads_0").top - 25);
        box("Pic_laster", 0.01 * l.width, 0.43 * l.height, 0.98 * l.width, 0.3 * l.height);
        TwipRect& note = place("Lbl_load_case_note", 0.02 * l.width, 0.76 * l.height);
        note.width = 0.96 * l.width;
    }
    {
        const TwipRect& p = R("Pic_laster");
        place("Lbl_N", 0.02 * p.width, 0.1 * p.height);
        const double row = R("Lbl_N").top;
        // Five loads in a row, each a fifth of the picture: N, the moments and beside them
        // the shear forces, Vy (along b) with Mz and Vz (along h) with My.
        const double slot = 0.94 * p.width / 5;
        const char* const labels[5] = {"Lbl_N", "Lbl_Momy", "Lbl_Momz", "Lbl_Vy", "Lbl_Vz"};
        const char* const fields[5] = {"Txt_N", "Txt_My", "Txt_Mz", "Txt_Vy", "Txt_Vz"};
        for (int k = 0; k < 5; ++k) {
            place(labels[k], 0.02 * p.width + k * slot, row);
            place(fields[k], R(labels[k]).right() + 10, row);
        }
    }

    // ---- result side ----
    box("Fra_resultater", input.right() + 50, 0, 0.53 * formW, input.height);
    const TwipRect& results = R("Fra_resultater");
    box("fra_tverrsnitt", 0.011 * results.width, 0.02 * results.height, 0.98 * results.width, 0.14 * results.height);
    {
        const TwipRect& t = R("fra_tverrsnitt");
        place("Lbl_areal_1", 0.02 * t.width, 0.16 * t.height);
        place("Lbl_area", R("Lbl_areal_1").right() + 100, R("Lbl_areal_1").top);
        place("Lbl_Iyy_1", R("Lbl_areal_1").left, R("Lbl_areal_1").bottom() + 50);
        place("Lbl_iyy", R("Lbl_Iyy_1").right() + 100, R("Lbl_Iyy_1").top);
        place("Lbl_Wyy_1", R("Lbl_iyy").right() + 800, R("Lbl_iyy").top);
        place("Lbl_wyy", R("Lbl_Wyy_1").right() + 100, R("Lbl_Wyy_1").top);
        place("Lbl_tregy_1", R("Lbl_wyy").right() + 800, R("Lbl_Wyy_1").top);
        place("Lbl_itreg_y", R("Lbl_tregy_1").right() + 50, R("Lbl_tregy_1").top);
        place("Lbl_Izz_1", R("Lbl_Iyy_1").left, R("Lbl_Iyy_1").bottom() + 50);
        place("Lbl_izz", R("Lbl_Izz_1").right() + 200, R("Lbl_Izz_1").top);
        const double zRow = R("Lbl_Izz_1").top;
        place("Lbl_Wzz_1", R("Lbl_Wyy_1").left, zRow);
        place("lbl_wzz", R("Lbl_wyy").left, zRow);
        place("Lbl_tregz_1", R("Lbl_tregy_1").left, zRow);
        place("Lbl_itreg_z", R("Lbl_itreg_y").left, zRow);
        place("Lbl_khy_1", R("Lbl_Izz_1").left, R("Lbl_Izz_1").bottom() + 50);
        place("Lbl_khy", R("Lbl_khy_1").right() + 500, R("Lbl_khy_1").top);
        place("Lbl_khz_1", R("Lbl_Wyy_1").left, R("Lbl_khy").top);
        place("Lbl_khz", R("Lbl_khz_1").right() + 500, R("Lbl_khz_1").top);
        place("Lbl_beta_c_1", R("Lbl_tregz_1").left, R("Lbl_khy").top);
        place("Lbl_beta_c", R("Lbl_itreg_z").left, R("Lbl_beta_c_1").top);
    }
    {
        const TwipRect& t = R("fra_tverrsnitt");
        box("Fra_spenning", t.left, t.bottom() + 50, t.width, 0.09 * results.height);
    }
    {
        const TwipRect& s = R("Fra_spenning");
        place("Lbl_sigma_c0d_1", 0.024 * s.width, 0.38 * s.height);
        const double row = R("Lbl_sigma_c0d_1").top;
        place("Lbl_sigma_c0d_3", R("Lbl_sigma_c0d_1").right() + 200, row);
        place("Lbl_sigma_myd_1", R("Lbl_sigma_c0d_3").right() + 800, row - 150);
        place("Lbl_sigma_myd_3", R("Lbl_sigma_myd_1").right() + 100, row - 150);
        place("Lbl_sigma_mzd_1", R("Lbl_sigma_myd_1").left, row + 170);
        place("Lbl_sigma_mzd_3", R("Lbl_sigma_myd_3").left, R("Lbl_sigma_mzd_1").top);
    }
    box("Fra_kcy_kcz", 0.015 * results.width, R("Fra_spenning").bottom() + 50, 0.97 * results.width,
        0.17 * results.height);
    {
        const TwipRect& k = R("Fra_kcy_kcz");
        box("Fra_yakse", 0.01 * k.width, 0.13 * k.height, 0.485 * k.width, 0.82 * k.height);
        const TwipRect& y = R("Fra_yakse");
        box("Pic_kcy", 0.01 * y.width, 0.15 * y.height, 0.98 * y.width, 0.8 * y.height);
        box("Fra_zakse", y.right() + 50, y.top, y.width, y.height);
        const TwipRect& z = R("Fra_zakse");
        box("Pic_kcz", 0.01 * z.width, 0.15 * z.height, 0.98 * z.width, 0.8 * z.height);
    }
    {
        const TwipRect& k = R("Fra_kcy_kcz");
        box("Fra_vipping", k.left, k.bottom() + 50, k.width, 0.07 * results.height);
    }
    {
        const TwipRect& v = R("Fra_vipping");
        place("Cmd_txt_vipping", 0.91 * v.width, 0.3 * v.height);
        box("Pic_vipping", 0.02 * v.width, 0.3 * v.height, 0.9 * v.width, 0.65 * v.height);
    }
    {
        const TwipRect& v = R("Fra_vipping");
        box("Fra_søyletrykk", v.left, v.bottom(), v.width, 0.14 * results.height);
    }
    {
        const TwipRect& s = R("Fra_søyletrykk");
        box("Fra_trykk_top", 0.015 * s.width, 0.15 * s.height, 0.44 * s.width, 0.8 * s.height);
        const TwipRect& top = R("Fra_trykk_top");
        box("Fra_trykk_bunn", top.right() + 50, top.top, top.width, top.height);
        place("Txt_kc_trykk_bunn", R("lbl_fc90d_trykk_bunn_2").left - 50, R("Lbl_kc_trykk_bunn").top).width = 450;
        place("Cmd_text_søyletrykk", R("Cmd_txt_vipping").left, 0.48 * s.height);
    }
    {
        const TwipRect& s = R("Fra_søyletrykk");
        box("Fra_codesjekk", s.left, s.bottom() + 50, s.width, 0.31 * formH);
    }
    {
        const TwipRect& c = R("Fra_codesjekk");
        box("Pic_codesjekk", 0.012 * c.width, 0.07 * c.height, 0.98 * c.width, 0.91 * c.height);
    }
    {
        // Under both frames, across them both; its height as designed.
        // The fire status on the left half, the column's verdict on the right half.
        TwipRect& r = place("Lbl_fire_status", input.left + 60, input.bottom() + 50);
        r.width = (results.right() - input.left - 60) / 2;
        TwipRect& v = place("Lbl_verdict", r.right(), r.top);
        v.width = results.right() - r.right();
        v.height = r.height;
    }
    return layout;
}

// ---- units -----------------------------------------------------------------------------

double twipsToPixels(double twips, double dpi) { return twips * dpi / kTwipsPerInch; }

double pixelsToTwips(double pixels, double dpi) { return pixels * kTwipsPerInch / dpi; }

PixelRect toPixels(const TwipRect& r, double dpiX, double dpiY) {
    const long left = std::lround(twipsToPixels(r.left, dpiX));
    const long top = std::lround(twipsToPixels(r.top, dpiY));
    const long right = std::lround(twipsToPixels(r.right(), dpiX));
    const long bottom = std::lround(twipsToPixels(r.bottom(), dpiY));
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

const std::vector<std::string>& mainWindowPictureNames() {
    static const std::vector<std::string> names = {"Pic_dim",     "Pic_kcy",      "Pic_kcz",
                                                   "Pic_vipping", "Pic_main_vip", "Pic_codesjekk"};
    return names;
}

}  // namespace stavrex
