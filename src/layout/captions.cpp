#include "layout/captions.h"

#include "platform/branding.h"

namespace stavrex {

namespace {

// clang-format off
const std::vector<CaptionRow> kCaptions = {
    {"frmMain", "mnuklasse", "&Classes/factors", "&Klasser/faktorer"},
    {"frmMain", "mnuutskrift", "&Print", "Skriv &ut"},
    {"frmMain", "mnuHjelp", "&About", "O&m"},
    {"frmMain", "mnuabout", "&Stavrex", "&Stavrex"},
    {"frmMain", "mnufileitem_1", "&Open", "&Åpne"},
    {"frmMain", "mnufileitem_2", "&Save", "&Lagre"},
    {"frmMain", "mnufileitem_3", "Save &as", "Lagre &som"},
    {"frmMain", "lbl_prosjekt", "Project name", "Prosjektnavn"},
    {"frmMain", "lbl_col_id", "Identification", "Identifikasjon"},
    {"frmMain", "Fra_material", "Timber Quality (MPa)", "Trekvalitet (MPa)"},
    {"frmMain", "Lbl_lastvar_1", "Load-duration class:", "Lastvarighet:"},
    {"frmMain", "Lbl_klima_1", "Service class:", "Klimaklasse:"},
    {"frmMain", "Fra_klasser", "Classes / factors", "Klasser / faktorer"},
    {"frmClass", "", "Classes/factors", "Klasser/faktorer"},
    {"frmClass", "Fra_lastvar", "Load duration class", "Lastvarighetsklasse"},
    {"frmClass", "Fra_klimaklasse", "Service class (moisture)", "Klimaklasse"},
    {"frmClass", "Opt_Lastvarighet_0", "Permanent action", "Permanent"},
    {"frmClass", "Opt_Lastvarighet_1", "Long term action", "Langtidslast"},
    {"frmClass", "Opt_Lastvarighet_2", "Medium term action", "Halvårslast"},
    {"frmClass", "Opt_Lastvarighet_3", "Short term action", "Korttidslast"},
    {"frmClass", "Opt_Lastvarighet_4", "Instantaneous action", "Øyeblikkslast"},
    {"frmClass", "Fra_ksy", "Load sharing factor", "Systemfasthetsfaktor"},
    {"frmMain", "Fra_dim_mat", "Design strength stresses, (MPa)", "Dimensjonerende fastheter (MPa)"},
    {"frmMain", "Fra_column_data", "Column data", "Søyledata"},
    {"frmMain", "Fra_dimensjoner", "Dimensions (mm)", "Dimensjoner (mm)"},
    {"frmMain", "Opt_rect", "Rectangular", "Rektangulært"},
    {"frmMain", "Opt_circle", "Circular", "Sirkulært"},
    {"frmMain", "Lbl_b_h", "b < h , y-axis is strong axis", "b < h , y-akse er sterk akse"},
    {"frmMain", "Fra_knekk_lengder", "Column stability - effective length (m)", "Knekking - effektiv lengde (m)"},
    {"frmMain", "Fra_y_knekk", "About y-axis", "Om y-akse"},
    {"frmMain", "Fra_z_knekk", "About z-axis", "Om z-akse"},
    {"frmMain", "Fra_vipp_lengder", "Lateral torsional stability - effective length (m)", "Vipping - effektiv lengde (m)"},
    {"frmMain", "Check_vipping", "Yes", "Ja"},
    {"frmMain", "Fra_laster", "Loads, including load factors (kN, kNm)", "Laster, inklusive lastfaktorer (kN, kNm)"},
    {"frmMain", "Fra_resultater", "Results", "Resultater"},
    {"frmMain", "fra_tverrsnitt", "Section properties (mm2, mm3, mm4)", "Tverrsnittsdata (mm2, mm3, mm4)"},
    {"frmMain", "Lbl_areal_1", "Area =", "Areal ="},
    {"frmMain", "Lbl_tregy_1", "Radius of gyration iy =", "Treghetsradius iy ="},
    {"frmMain", "Lbl_tregz_1", "Radius of gyration iz =", "Treghetsradius iz ="},
    {"frmMain", "Fra_spenning", "Design stresses, (MPa)", "Påførte spenninger, (MPa)"},
    {"frmMain", "Lbl_sigma_c0d_1", "Sigma c,0,d = N / Area =", "Sigma c,0,d = N / Areal ="},
    {"frmMain", "Fra_kcy_kcz", "Column stability, calculation of kcy and kcz", "Knekking, beregning av kcy og kcz"},
    {"frmMain", "Fra_yakse", "About y-axis", "Om y-akse"},
    {"frmMain", "Fra_zakse", "About z-axis", "Om z-akse"},
    {"frmMain", "Fra_vipping", "Torsional stability, calculation of kcrit", "Vipping, beregning av kcrit"},
    {"frmMain", "Lbl_novipping", "NA", "Ingen vipping"},
    {"frmMain", "Fra_søyletrykk", "Support pressure perpendicular to grain", "Opplagstrykk mot tre"},
    {"frmMain", "Fra_trykk_top", "Top of column", "Topp av søyle"},
    {"frmMain", "Fra_trykk_bunn", "Base of column", "Bunn av søyle"},
    {"frmMain", "Fra_codesjekk", "Stress and stability control", "Spennings- og stabilitetskontroll"},
    // The File menu's PDF export, below "Save as".
    {"frmMain", "mnuExportPdf", "&Export PDF...", "&Eksporter PDF..."},
    // Fire design: the menu item, the status line's window and the fire dialog.
    {"frmMain", "mnufire", "Fi&re", "&Brann"},
    {"frmFire", "", "Fire design", "Brannteknisk dimensjonering"},
    {"frmFire", "Fra_fire_input", "Fire design, EN 1995-1-2", "Brannteknisk dimensjonering, EN 1995-1-2"},
    {"frmFire", "Check_fire", "Check the column in fire", "Kontroller søylen i brann"},
    {"frmFire", "Lbl_fire_time", "Fire exposure time t (min) =", "Brannvarighet t (min) ="},
    {"frmFire", "Lbl_beta_n", "Charring rate beta n (mm/min) =", "Innbrenning beta n (mm/min) ="},
    {"frmFire", "Lbl_beta_n_table_1", "Table 3.1:", "Tabell 3.1:"},
    {"frmFire", "Cmd_beta_n_table", "Use the table value", "Bruk tabellverdien"},
    {"frmFire", "Lbl_fire_length_factor", "Buckling length factor in fire =", "Knekklengdefaktor i brann ="},
    {"frmFire", "Fra_fire_loads", "Loads in fire (kN, kNm)", "Laster i brann (kN, kNm)"},
    {"frmFire", "Opt_fire_load_1", "Design loads in fire typed:", "Brannlaster gitt direkte:"},
    {"frmFire", "Fra_fire_faces", "Exposed faces", "Brannpåkjente sider"},
    {"frmFire", "Check_fire_top", "Top", "Topp"},
    {"frmFire", "Check_fire_bottom", "Bottom", "Bunn"},
    {"frmFire", "Check_fire_left", "Left", "Venstre"},
    {"frmFire", "Check_fire_right", "Right", "Høyre"},
    {"frmFire", "Fra_fire_results", "Residual section and design values in fire (MPa, kN, kNm)",
     "Resttverrsnitt og dimensjonerende verdier i brann (MPa, kN, kNm)"},
    {"frmFire", "Fra_fire_check", "Checks in fire, EN 1995-1-2 4.2.2", "Kontroll i brann, EN 1995-1-2 4.2.2"},
    {"frmFire", "Lbl_fire_resistance_1", "Fire resistance", "Brannmotstand"},
    // New project in the File menu, and the Edit menu's undo and redo.
    {"frmMain", "mnunew", "&New project", "&Nytt prosjekt"},
    {"frmMain", "mnuedit", "&Edit", "&Rediger"},
    {"frmMain", "mnuundo", "&Undo", "&Angre"},
    {"frmMain", "mnuredo", "&Redo", "&Gjør om"},
    // Load cases: the choice in the loads frame.
    {"frmMain", "Opt_loads_0", "Design loads", "Dimensjonerende laster"},
    {"frmMain", "Opt_loads_1", "Load cases", "Lasttilfeller"},
    // The load-cases dialog, its button in the loads frame and its menu item.
    {"frmMain", "Cmd_load_cases", "Load cases...", "Lasttilfeller..."},
    {"frmMain", "mnuloadcases", "&Load cases", "&Lasttilfeller"},
    {"frmLoadCases", "", "Load cases", "Lasttilfeller"},
    {"frmLoadCases", "Fra_load_cases", "Load cases, characteristic values (kN, kNm)",
     "Lasttilfeller, karakteristiske verdier (kN, kNm)"},
    {"frmLoadCases", "Cmd_lc_add", "Add load case", "Legg til lasttilfelle"},
    {"frmLoadCases", "Check_psi1_fire", "Fire: the leading action at psi1 (psi2 otherwise), EN 1990 6.11b",
     "Brann: dominerende last med psi1 (ellers psi2), EN 1990 6.11b"},
    {"frmLoadCases", "Fra_combinations", "Load combinations, EN 1990 6.4.3.2", "Lastkombinasjoner, EN 1990 6.4.3.2"},
    {"frmLoadCases", "Cmd_cancel", "Cancel", "Avbryt"},
    // The search for the lightest section that passes: the menu item and its dialog.
    {"frmMain", "mnusizing", "Find sectio&n...", "Finn &tverrsnitt..."},
    {"frmSizing", "", "Find section", "Finn tverrsnitt"},
    {"frmSizing", "Fra_sizing_list", "Lightest sections that pass", "Letteste tverrsnitt som holder"},
    {"frmSizing", "Fra_sizing_materials", "Also search", "Søk også i"},
    {"frmSizing", "Lst_sizing_material", "Material", "Materiale"},
    {"frmSizing", "Lst_sizing_section", "Section (mm)", "Tverrsnitt (mm)"},
    {"frmSizing", "Lst_sizing_mass", "Mass (kg/m)", "Masse (kg/m)"},
    {"frmSizing", "Lst_sizing_governing", "Governing check", "Dimensjonerende kontroll"},
    {"frmSizing", "Lst_sizing_Uf", "Uf", "Uf"},
    {"frmSizing", "Lst_sizing_fire", "Fire resistance (min)", "Brannmotstand (min)"},
    {"frmSizing", "Cmd_use", "Use", "Bruk"},
    {"frmSizing", "Cmd_cancel", "Cancel", "Avbryt"},
    // The fire dialog's switch for a load that follows the residual section.
    {"frmFire", "Check_fire_load_centred", "The load follows the residual section", "Lasten følger restverrsnittet"},
    // The menus and items that were set once at start-up in one language only.
    {"frmMain", "mnufile", "&File", "&Fil"},
    {"frmMain", "mnuexit", "E&xit", "&Avslutt"},
    {"frmMain", "mnusetup", "&Setup", "&Oppsett"},
    {"frmMain", "mmuUpdate", "&Update Information", "&Oppdateringsinformasjon"},
    {"frmMain", "mmuTheory", "User && Theory &Manual", "&Bruker- og teorimanual"},
    {"frmMain", "Fra_input", "Input", "Inndata"},
    {"frmMain", "Cmd_input_vipp", "Input", "Inndata"},
};
// clang-format on

}  // namespace

const std::vector<CaptionRow>& captionTable() { return kCaptions; }

QString captionFor(std::string_view window, std::string_view control, bool norwegian) {
    for (const CaptionRow& row : kCaptions)
        if (row.window == window && row.control == control)
            return QString::fromStdString(norwegian ? row.norwegian : row.english);
    return {};
}

std::string reportTitleText(bool norwegian) {
    return norwegian ? "Beregning av søyler ifølge EC5" : "Calculation of columns according to EC5";
}

std::string versionTextValue(bool norwegian) {
    return std::string(norwegian ? "Versjon  " : "Version  ") + kVersionNumber;
}

std::string titlePrefixText() { return std::string(kProductName) + ": "; }

QString makerNotice(bool norwegian) { return branding().noticeIn(norwegian); }

}  // namespace stavrex
