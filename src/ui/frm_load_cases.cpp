/*
 * Edits the load cases in a private copy of the design state, work_, and lists the load
 * combinations that the copy yields with their check results. A handler writes its change into the
 * copy and calls recalculate, which refills the combination table and the summary labels. Each
 * numeric cell has a specification generated at compile time, by which the field cycle finds,
 * checks and walks the fields. The shared state is untouched until OK, which commits pending
 * edits, copies the rows back and recalculates there; Cancel leaves the copy to go with the
 * dialog.
 */
#include "ui/frm_load_cases.h"

#include <algorithm>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "calc/inputs.h"
#include "calc/ec5_formulas.h"
#include "calc/load_cases.h"
#include "calc/recalculate.h"
#include "platform/platform.h"
#include "ui/captions.h"
#include "ui/field_cycle.h"
#include "ui/main_window_widgets.h"
#include "ui/shown_number.h"

namespace stavrex {

namespace {

bool isNorwegian(const DesignState& s) { return s.language == "Nor"; }

// The name a row gets from its kind: the checker's code, in Norwegian the Norwegian
// word for the kinds that the code names by an English one (rows of the table of texts
// whose English is the code).
std::string defaultName(ActionKind kind, bool norwegian) {
    if (kind == ActionKind::Snow) return textFor("frmLoadCases.name_snow", norwegian);
    if (kind == ActionKind::SnowLow) return textFor("frmLoadCases.name_snow_low", norwegian);
    if (kind == ActionKind::Wind) return textFor("frmLoadCases.name_wind", norwegian);
    return std::string(actionKindDefaults(kind).code);
}

// Whether a name is the one that a kind gives in either language, numbered or not (and
// so follows the kind).
bool isDefaultName(const std::string& name, ActionKind kind) {
    // Both languages are tried, so a name given before the language was switched still counts as
    // the kind's own.
    for (const bool nor : {false, true}) {
        const std::string base = defaultName(kind, nor);
        if (name.compare(0, base.size(), base) != 0) continue;
        const std::string rest = name.substr(base.size());
        if (rest.empty()) return true;
        // Numbering starts at 2, as in uniqueName. With the base B, the name B7 leaves 7 and
        // passes, while B1 and Beam leave 1 and eam and count as names typed by the engineer.
        if (rest.size() <= 2 && rest[0] >= '2' && rest[0] <= '9' &&
            std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

// The name `base` where no other row than `row` has it, else base numbered from 2 (B, B2,
// B3), so that rows of one kind, and the combinations made of them, can be told apart.
std::string uniqueName(const std::string& base, const LoadCaseInputs& lc, int row) {
    auto taken = [&](const std::string& name) {
        for (int r = 0; r < lc.count; ++r) {
            // The row's own name does not block it, so a row can be given the name it already has.
            if (r == row) continue;
            // Stored names are compared without their trailing blanks, or a padded name would pass
            // for a different one.
            std::string other = lc.rows[static_cast<std::size_t>(r)].name.str();
            while (!other.empty() && other.back() == ' ') other.pop_back();
            if (other == name) return true;
        }
        return false;
    };
    if (!taken(base)) return base;
    // The loop tries kMaxLoadCases numbers, and at most kMaxLoadCases - 1 other rows can hold one
    // of them, so a free name is found before the loop ends.
    for (int k = 2; k <= kMaxLoadCases + 1; ++k)
        if (!taken(base + std::to_string(k))) return base + std::to_string(k);
    return base;
}

// The kinds as the list offers them (rows of the table of texts), in the order of ActionKind.
constexpr const char* kKindKeys[kActionKinds] = {
    "frmLoadCases.kind_permanent", "frmLoadCases.kind_imposed_a",   "frmLoadCases.kind_imposed_b",
    "frmLoadCases.kind_imposed_c", "frmLoadCases.kind_imposed_d",   "frmLoadCases.kind_imposed_e",
    "frmLoadCases.kind_imposed_h", "frmLoadCases.kind_snow_nordic", "frmLoadCases.kind_snow_low",
    "frmLoadCases.kind_wind",
};

// The numeric fields of a row: N, My, Mz, psi0, psi1, psi2, Vy, Vz (by LoadCaseInputId).
constexpr int kNumbers = static_cast<int>(LoadCaseInputId::count);
// The fields as the row shows them and Enter walks them: the loads (the shear forces beside
// the moments), then the psi values.
constexpr int kShownOrder[kNumbers] = {0, 1, 2, 6, 7, 3, 4, 5};
// The inverse of kShownOrder: field 6 (Vy) stands at place 3, field 3 (psi0) at place 5. The final
// 0 is reached only by a number that is not in the list.
constexpr int shownPlace(int field) {
    for (int k = 0; k < kNumbers; ++k)
        if (kShownOrder[k] == field) return k;
    return 0;
}
// Goes by position in the input table, so a field inserted before psi0 there would shift the range
// 3 to 5.
constexpr bool isPsi(int field) { return field >= 3 && field <= 5; }

// The one source of these object names: build gives them to the line edits, addField to the
// specifications and to the successors. They must agree for a field to be found. Rows count from
// 0, so the names of the second row end in _1.
std::string numberFieldName(int field, std::size_t row) {
    return "Txt_lc_" + std::string(loadCaseInputTable()[field].name) + "_" + std::to_string(row);
}

// Row and field are template arguments, so that each cell has a function of its own that needs
// nothing captured. The address lies within the state passed in, which lets one table serve the
// dialog's working copy as well as any other state.
template <std::size_t R, int F>
float* rowNumber(DesignState& s) {
    return &(s.loadCases.rows[R].*loadCaseInputTable()[F].item);
}

// Carries the text in both languages, because the table is built once and must not depend on the
// language in force at that moment.
FieldMessage numberMessage(int field) {
    const InputMessage& m = loadCaseInputTable()[field].fieldMessage;
    return {std::string(m.english()), std::string(m.norwegian()), MessageIcon::Warning};
}

template <std::size_t R, int F>
void addField(std::vector<NumericFieldSpec>& t) {
    NumericFieldSpec f;
    f.objectName = numberFieldName(F, R);
    f.locate = &rowNumber<R, F>;
    f.format = "0.00";
    f.check = [](const DesignState& s) -> std::optional<FieldMessage> {
        // rowNumber wants a state it may change; the cast only serves to reach the value, which is
        // read and not written.
        const float v = *rowNumber<R, F>(const_cast<DesignState&>(s));
        // No message means that the value is accepted.
        if (loadCaseInputTable()[F].accept(v)) return std::nullopt;
        return numberMessage(F);
    };
    f.emptyMessage = numberMessage(F);
    // Across the row, then to the next row's N (the first row's after the last).
    constexpr int place = shownPlace(F);
    // Works on places, not field numbers: Mz (place 2) leads to Vy (place 3), Vz (place 4) to
    // psi0, and psi2 (place 7, the last) to N of the next row. The modulo leads the last row back
    // to row 0.
    f.successor =
        place + 1 < kNumbers ? numberFieldName(kShownOrder[place + 1], R) : numberFieldName(0, (R + 1) % kMaxLoadCases);
    t.push_back(std::move(f));
}

// The field numbers are written out because they are template arguments. They have to cover 0 to
// kNumbers - 1: a new LoadCaseInputId needs its line here, or its line edit gets no specification.
template <std::size_t R>
void addRow(std::vector<NumericFieldSpec>& t) {
    addField<R, 0>(t);
    addField<R, 1>(t);
    addField<R, 2>(t);
    addField<R, 3>(t);
    addField<R, 4>(t);
    addField<R, 5>(t);
    addField<R, 6>(t);
    addField<R, 7>(t);
}

// The comma fold runs from left to right, so the table lists row 0 with all its fields, then row
// 1, and so on.
template <std::size_t... R>
std::vector<NumericFieldSpec> makeTable(std::index_sequence<R...>) {
    std::vector<NumericFieldSpec> t;
    (addRow<R>(t), ...);
    return t;
}

// Built at the first call and kept until the program ends, so the reference stays valid for every
// dialog that attaches it.
const std::vector<NumericFieldSpec>& loadCaseFieldTable() {
    static const std::vector<NumericFieldSpec> t = makeTable(std::make_index_sequence<kMaxLoadCases>{});
    return t;
}

// Takes off trailing blanks only; blanks at the front stay.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The heading keys and the cells written in fill, the widths in layOut and the column numbers
// tested in data() all follow the same order, so a new or moved column has to be changed in each
// of them.
constexpr int kColumns = 12;

// The equation of a check as the tables name it: "6.23", "6.3 top" ("6.3 topp").
QString checkText(CheckId id, bool norwegian) { return QString::fromStdString(checkNameIn(checkName(id), norwegian)); }

}  // namespace

// The combinations of the last recalculation of the dialog's copy, one row each.
class CombinationTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A table has no rows below its cells, so a valid parent gets 0, as Qt expects of a flat
    // model.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(cells_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : kColumns;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        // governing_ is -1 when there are no results, and then no row matches.
        const bool governing = index.row() == governing_;
        switch (role) {
        case Qt::DisplayRole:
            return cells_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
        case Qt::TextAlignmentRole: {
            const int c = index.column();
            // Columns 1, 8 and 11 hold words (combination, duration class, check) and stand to the
            // left; the numbers stand to the right.
            return (c == 1 || c == 8 || c == 11) ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                 : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        }
        case Qt::FontRole: {
            if (!governing) return {};
            QFont f = font_;
            f.setBold(true);
            return f;
        }
        case Qt::BackgroundRole: return governing ? QVariant(valueLabelColour()) : QVariant();
        case Qt::ForegroundRole:
            // Column 10 is the utilisation. failing_ runs parallel to cells_, one entry per row.
            if (index.column() == 10 && failing_[static_cast<std::size_t>(index.row())]) return QColor(0xFF, 0, 0);
            return {};
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
        return headers_[static_cast<std::size_t>(section)];
    }

    void setFont(const QFont& f) { font_ = f; }

    void fill(const DesignState& s) {
        // The whole content is replaced between the begin and end of the reset, which makes the
        // view drop its old indexes; a change outside this pair would leave the view with rows
        // that no longer exist.
        beginResetModel();
        cells_.clear();
        failing_.clear();
        governing_ = -1;
        const bool nor = isNorwegian(s);
        const char sep = platform().decimalSeparator();
        static const char* const keys[kColumns] = {
            "frmLoadCases.column_no",   "frmLoadCases.column_combination", "frmLoadCases.column_eq",
            "frmLoadCases.column_n",    "frmLoadCases.column_my",          "frmLoadCases.column_mz",
            "frmLoadCases.column_vy",   "frmLoadCases.column_vz",          "frmLoadCases.column_class",
            "frmLoadCases.column_kmod", "frmLoadCases.column_uf",          "frmLoadCases.column_check"};
        for (int c = 0; c < kColumns; ++c) headers_[static_cast<std::size_t>(c)] = uiText(keys[c], nor);
        // With a failed recalculation or with load cases switched off r is null, and the table
        // keeps its headings but has no rows.
        const CombinationResults* r =
            s.lastRecalc.ok() && s.loadCases.useLoadCases != kFalse ? s.combinations.get() : nullptr;
        if (r) {
            governing_ = r->governing;
            for (std::size_t i = 0; i < r->list.size(); ++i) {
                const Combination& c = r->list[i];
                // outcome is read by the same index as list: entry i is the result of combination
                // i.
                const CombinationOutcome& o = r->outcome[i];
                std::array<QString, kColumns> row;
                // Combinations are counted from 1 for the reader, from 0 in the code, and the
                // governing one gets a mark after its number.
                row[0] = QString::number(i + 1) +
                         (static_cast<int>(i) == governing_ ? QStringLiteral(" \u25B6") : QString());
                row[1] = QString::fromStdString(describeCombination(c, s.loadCases.rows.data(), s.loadCases.count));
                row[2] = QString::fromUtf8(expressionName(c.expression));
                row[3] = shownNumber(c.N, "0.00", sep);
                row[4] = shownNumber(c.My, "0.00", sep);
                row[5] = shownNumber(c.Mz, "0.00", sep);
                row[6] = shownNumber(c.Vy, "0.00", sep);
                row[7] = shownNumber(c.Vz, "0.00", sep);
                const std::string_view cls = ec5::loadDurationName(c.loadDurationClass, nor);
                row[8] = QString::fromUtf8(cls.data(), static_cast<int>(cls.size()));
                // Stays true for a combination that could not be calculated, so the dash in its
                // utilisation column turns red like a value above 1.
                bool failing = true;
                if (o.status.ok()) {
                    row[9] = shownNumber(o.kmod, "0.00", sep);
                    // An infinite or undefined utilisation has no number to print and is shown as
                    // not proven.
                    row[10] = std::isfinite(o.largest.Uf) ? shownNumber(o.largest.Uf, "0.00", sep)
                                                          : uiText("frmLoadCases.not_proven", nor);
                    row[11] = checkText(o.largest.check, nor);
                    // Written as a negation so that NaN fails too, which a test for Uf > 1 would
                    // let pass. Exactly 1.0 passes.
                    failing = !(o.largest.Uf <= 1.0f);
                } else {
                    row[9] = row[10] = QStringLiteral("-");
                    // The check column gives the reason instead of an equation.
                    row[11] = QString::fromStdString(RecalcNoticeText(o.status, nor));
                }
                cells_.push_back(std::move(row));
                failing_.push_back(failing);
            }
        }
        endResetModel();
    }

    // Indexes outside the table give an empty string, so callers need not ask for the row count
    // first.
    QString cell(int row, int column) const {
        if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns) return {};
        return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

private:
    std::vector<std::array<QString, kColumns>> cells_;
    std::vector<bool> failing_;
    std::array<QString, kColumns> headers_;
    int governing_ = -1;
    QFont font_;
};

FrmLoadCases::FrmLoadCases(const DialogContext& context, QWidget* parent)
    : QDialog(parent), context_(context), work_(context.state) {
    setObjectName(QStringLiteral("frmLoadCases"));
    setFont(formFont());
    work_.loadingFlag = kFalse;
    // The line edits have to exist before attachTable below can join them to their specifications.
    build();

    // The cycle works on work_, not on the shared state, so a number typed here stays within the
    // dialog until OK.
    cycle_ = new FieldCycle(
        work_, [this] { recalculate(); }, this);
    cycle_->attachTable(this, loadCaseFieldTable());

    setGeometry(loadGeometry(context_.mainGeometry()));
    // Comes before showRows: it fills the lists of kinds and classes, and an index set on an empty
    // list would select nothing.
    writeCaptions();
    showRows();
    recalculate();
    // Comes last, because the top of the table depends on whether recalculate has put text in the
    // fire label.
    layOut();
}

FrmLoadCases::~FrmLoadCases() {
    // QDialog's destructor hides the dialog, and the field with the focus then loses it:
    // its handlers (the field cycle, the name's editingFinished) would run on the part of
    // the dialog already destroyed (work_ among it). Detach them while it is whole.
    delete cycle_;
    cycle_ = nullptr;
    // Cuts only the connections that end in this dialog. The child widgets themselves are deleted
    // later by their Qt parents.
    for (QObject* c : findChildren<QObject*>()) QObject::disconnect(c, nullptr, this, nullptr);
}

QRect FrmLoadCases::loadGeometry(const QRect& main) { return centredOver(main, 0.92, 0.92, 0.02); }

void FrmLoadCases::build() {
    fraRows_ = new QGroupBox(this);
    fraRows_->setObjectName(QStringLiteral("Fra_load_cases"));
    for (std::size_t k = 0; k < heads_.size(); ++k) {
        heads_[k] = new CaptionLabel(QString(), fraRows_);
        heads_[k]->setObjectName(QStringLiteral("Lbl_lc_head_%1").arg(k));
    }
    // Every row gets its controls now, and showRows hides those without a load case. Adding or
    // removing a load case thus creates and destroys no widgets; it only changes which rows are
    // visible and what they show.
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        RowControls& rc = rows_[r];
        const int row = static_cast<int>(r);
        rc.name = new QLineEdit(fraRows_);
        rc.name->setObjectName(QStringLiteral("Txt_lc_name_%1").arg(r));
        rc.name->setMaxLength(20);
        // The row number belongs to the controls, not to the load case: after a removal the same
        // controls show the load case that has moved up.
        connect(rc.name, &QLineEdit::editingFinished, this, [this, row] { Txt_name_LostFocus(row); });
        rc.kind = new QComboBox(fraRows_);
        rc.kind->setObjectName(QStringLiteral("Cbo_lc_kind_%1").arg(r));
        // activated is sent for a choice by the user and not for setCurrentIndex, so filling the
        // row does not come back as a change.
        connect(rc.kind, qOverload<int>(&QComboBox::activated), this, [this, row] { Cbo_kind_Click(row); });
        for (int f = 0; f < kNumbers; ++f) {
            auto* e = new QLineEdit(fraRows_);
            e->setObjectName(QString::fromStdString(numberFieldName(f, r)));
            e->setAlignment(Qt::AlignRight);
            rc.numbers[static_cast<std::size_t>(f)] = e;
        }
        rc.loadClass = new QComboBox(fraRows_);
        rc.loadClass->setObjectName(QStringLiteral("Cbo_lc_class_%1").arg(r));
        connect(rc.loadClass, qOverload<int>(&QComboBox::activated), this, [this, row] { Cbo_class_Click(row); });
        rc.remove = new QPushButton(fraRows_);
        rc.remove->setObjectName(QStringLiteral("Cmd_lc_remove_%1").arg(r));
        // In a QDialog, Enter in a line edit presses an auto-default button. Here Enter walks the
        // fields, so the property is off for every push button of the dialog.
        rc.remove->setAutoDefault(false);
        connect(rc.remove, &QPushButton::clicked, this, [this, row] { Cmd_remove_Click(row); });
    }
    cmdAdd_ = new QPushButton(fraRows_);
    cmdAdd_->setObjectName(QStringLiteral("Cmd_lc_add"));
    cmdAdd_->setAutoDefault(false);
    connect(cmdAdd_, &QPushButton::clicked, this, &FrmLoadCases::Cmd_add_Click);
    checkPsi1Fire_ = new QCheckBox(fraRows_);
    checkPsi1Fire_->setObjectName(QStringLiteral("Check_psi1_fire"));
    // clicked, unlike toggled, is not sent by setChecked, so showRows can set the box without
    // starting a recalculation.
    connect(checkPsi1Fire_, &QCheckBox::clicked, this, &FrmLoadCases::Check_psi1_fire_Click);
    lblFactors_ = new CaptionLabel(QString(), fraRows_);
    lblFactors_->setObjectName(QStringLiteral("Lbl_lc_factors"));

    fraCombinations_ = new QGroupBox(this);
    fraCombinations_->setObjectName(QStringLiteral("Fra_combinations"));
    lblGoverning_ = new CaptionLabel(QString(), fraCombinations_);
    lblGoverning_->setObjectName(QStringLiteral("Lbl_governing"));
    QFont bold = lblGoverning_->font();
    bold.setBold(true);
    lblGoverning_->setFont(bold);
    lblFire_ = new CaptionLabel(QString(), fraCombinations_);
    lblFire_->setObjectName(QStringLiteral("Lbl_fire_combination"));
    table_ = new QTableView(fraCombinations_);
    table_->setObjectName(QStringLiteral("Tbl_combinations"));
    // The table is the model's parent and deletes it.
    model_ = new CombinationTableModel(table_);
    model_->setFont(font());
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(18);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The combination text takes whatever width the fixed columns leave.
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    cmdOk_ = new QPushButton(this);
    cmdOk_->setObjectName(QStringLiteral("Cmd_ok"));
    cmdOk_->setAutoDefault(false);
    // OK takes no focus: a field being edited is committed by Cmd_ok_Click itself, once.
    cmdOk_->setFocusPolicy(Qt::NoFocus);
    connect(cmdOk_, &QPushButton::clicked, this, &FrmLoadCases::Cmd_ok_Click);
    cmdCancel_ = new QPushButton(this);
    cmdCancel_->setObjectName(QStringLiteral("Cmd_cancel"));
    cmdCancel_->setAutoDefault(false);
    connect(cmdCancel_, &QPushButton::clicked, this, &FrmLoadCases::Cmd_cancel_Click);
}

void FrmLoadCases::writeCaptions() {
    const bool nor = isNorwegian(work_);
    applyCaptions(this, "frmLoadCases", nor);
    static const char* const heads[11] = {"frmLoadCases.head_name", "frmLoadCases.head_kind", "frmLoadCases.head_n",
                                          "frmLoadCases.head_my",   "frmLoadCases.head_mz",   "frmLoadCases.head_vy",
                                          "frmLoadCases.head_vz",   "frmLoadCases.head_psi0", "frmLoadCases.head_psi1",
                                          "frmLoadCases.head_psi2", "frmLoadCases.head_class"};
    for (std::size_t k = 0; k < heads_.size(); ++k) heads_[k]->setText(uiText(heads[k], nor));
    heads_[5]->setToolTip(uiText("frmLoadCases.shear_force_along_b_with", nor));
    heads_[6]->setToolTip(uiText("frmLoadCases.shear_force_along_h_with", nor));
    // While this is set, the handlers of the names, kinds and classes return at once, so
    // rebuilding the lists cannot write half-filled controls into work_.
    filling_ = true;
    for (RowControls& rc : rows_) {
        // clear() drops the selection, so the index is kept and set again after the texts are
        // replaced. On the first call it is -1, and showRows makes the selection.
        const int kind = rc.kind->currentIndex();
        rc.kind->clear();
        for (int k = 0; k < kActionKinds; ++k) rc.kind->addItem(uiText(kKindKeys[k], nor));
        rc.kind->setCurrentIndex(kind);
        const int cls = rc.loadClass->currentIndex();
        rc.loadClass->clear();
        // Classes are numbered from 1 and list entries from 0: class 3 is entry 2. showRows and
        // Cbo_class_Click convert by the same offset.
        for (int16_t c = 1; c <= 5; ++c) {
            const std::string_view name = ec5::loadDurationName(c, nor);
            rc.loadClass->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        }
        rc.loadClass->setCurrentIndex(cls);
        rc.remove->setText(uiText("frmLoadCases.remove", nor));
    }
    filling_ = false;
}

void FrmLoadCases::showRows() {
    filling_ = true;
    const LoadCaseInputs& lc = work_.loadCases;
    const bool nor = isNorwegian(work_);
    const char sep = platform().decimalSeparator();
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        RowControls& rc = rows_[r];
        const bool used = static_cast<int>(r) < lc.count;
        // Controls past the last load case are hidden and then skipped, so they keep their old
        // contents until a row uses them again.
        for (QWidget* w : {static_cast<QWidget*>(rc.name), static_cast<QWidget*>(rc.kind),
                           static_cast<QWidget*>(rc.loadClass), static_cast<QWidget*>(rc.remove)})
            w->setVisible(used);
        for (QLineEdit* e : rc.numbers) e->setVisible(used);
        if (!used) continue;
        const LoadCase& c = lc.rows[r];
        rc.name->setText(QString::fromStdString(trimmed(c.name.str())));
        // The list follows the order of ActionKind, so the enum's number is the list index.
        rc.kind->setCurrentIndex(static_cast<int>(c.kind));
        rc.loadClass->setCurrentIndex(c.loadDurationClass - 1);
        for (QLineEdit* e : rc.numbers) {
            cycle_->showValue(e);
            // Takes away a colour the field may have been given while the row showed another load
            // case.
            setFieldColour(e, kWhite);
        }
        // A permanent action is never combined with psi: its psi fields stand empty.
        const bool permanent = c.kind == ActionKind::Permanent;
        // Has to follow the loop above, where showValue writes the stored numbers: the dash
        // replaces just the text, and the psi values in work_ stay as they are.
        for (int f = 0; f < kNumbers; ++f) {
            if (!isPsi(f)) continue;
            QLineEdit* e = rc.numbers[static_cast<std::size_t>(f)];
            // Set in both directions, since these controls may have shown a permanent action
            // before.
            e->setEnabled(!permanent);
            if (permanent) e->setText(QStringLiteral("-"));
        }
    }
    cmdAdd_->setEnabled(lc.count < kMaxLoadCases);
    checkPsi1Fire_->setChecked(lc.psi1Fire != kFalse);
    const ActionFactors& f = lc.factors;
    const QString rule = f.rule == CombinationRule::Eq610ab ? QStringLiteral("6.10a/6.10b") : QStringLiteral("6.10");
    lblFactors_->setText(uiText("frmLoadCases.partial_factors_on_actions_gamma", nor)
                             .arg(shownNumber(f.gammaGsup, "0.00", sep), shownNumber(f.gammaGinf, "0.00", sep),
                                  shownNumber(f.gammaQ, "0.00", sep), shownNumber(f.xi, "0.00", sep), rule));
    filling_ = false;
}

void FrmLoadCases::recalculate() {
    // Switched on in the copy whatever the design itself uses, so that the combinations can be
    // seen while the rows are still being entered. The design's own switch is set only by OK.
    work_.loadCases.useLoadCases = kTrue;
    // The qualifier is needed: the member function of the same name hides the free one inside the
    // class.
    stavrex::recalculate(work_);
    model_->fill(work_);
    const bool nor = isNorwegian(work_);
    const char sep = platform().decimalSeparator();
    // Null after a failed recalculation or without a governing combination. Where g is set, the
    // code below relies on work_.combinations being there and on its governing index being valid.
    const Combination* g = work_.lastRecalc.ok() ? governingCombination(work_) : nullptr;
    if (g) {
        const CombinationResults& r = *work_.combinations;
        const CombinationOutcome& o = r.outcome[static_cast<std::size_t>(r.governing)];
        const QString check = checkText(o.largest.check, nor);
        const QString uf = std::isfinite(o.largest.Uf) ? shownNumber(o.largest.Uf, "0.00", sep)
                                                       : uiText("frmLoadCases.not_proven", nor);
        lblGoverning_->setText(uiText("frmLoadCases.1_combinations_governing_is_combination", nor)
                                   .arg(r.list.size())
                                   .arg(r.governing + 1)
                                   .arg(QString::fromStdString(
                                       describeCombination(*g, work_.loadCases.rows.data(), work_.loadCases.count)))
                                   .arg(uf)
                                   .arg(check));
    } else if (work_.loadCases.count <= 0) {
        // An empty list gets its own text instead of the notice of the recalculation.
        lblGoverning_->setText(uiText("frmLoadCases.no_load_case_is_entered", nor));
    } else {
        lblGoverning_->setText(QString::fromStdString(RecalcNoticeText(work_.lastRecalc, nor)));
    }
    // With fire design: the accidental combination (EN 1990 6.11b) that governs the fire check.
    QString fire;
    // fireGoverning is negative when no accidental combination governs; the label then stays
    // empty.
    if (g && work_.fire.fireOn != kFalse && work_.combinations->fireGoverning >= 0) {
        const CombinationResults& r = *work_.combinations;
        // The fire index counts within accidental, a separate list from the one in the table, so
        // the number shown in this label is not a row number of the table.
        const Combination& a = r.accidental[static_cast<std::size_t>(r.fireGoverning)];
        fire =
            uiText("frmLoadCases.fire_en_1990_6_11b", nor)
                .arg(r.fireGoverning + 1)
                .arg(r.accidental.size())
                .arg(QString::fromStdString(describeCombination(a, work_.loadCases.rows.data(), work_.loadCases.count)))
                .arg(shownNumber(a.N, "0.00", sep), shownNumber(a.My, "0.00", sep), shownNumber(a.Mz, "0.00", sep));
    }
    // Compared before the new text is set. Only a change between empty and filled moves the table,
    // so other recalculations skip the layout.
    const bool moved = fire.isEmpty() != lblFire_->text().isEmpty();
    lblFire_->setText(fire);
    if (moved) layOut();
    // Without a governing combination the view goes to the first row; in an empty table the index
    // is invalid and scrollTo does nothing.
    table_->scrollTo(model_->index(std::max(0, g ? work_.combinations->governing : 0), 0));
}

void FrmLoadCases::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The governing combination in view once the table has its size.
    if (const Combination* g = work_.lastRecalc.ok() ? governingCombination(work_) : nullptr; g)
        table_->scrollTo(model_->index(work_.combinations->governing, 0), QAbstractItemView::PositionAtCenter);
}

void FrmLoadCases::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
}

void FrmLoadCases::layOut() {
    const double W = width();
    const double H = height();
    constexpr int kRow = 20;
    constexpr int kPitch = 24;
    // 44 for the headings, 24 for each possible row and 62 for the two lines below; ten rows would
    // take 44 + 240 + 62 = 346. Hidden rows are counted too, so the frame keeps its height when
    // load cases come and go.
    const double rowsHeight = 44 + kPitch * kMaxLoadCases + 62;
    placeAt(fraRows_, 0.01 * W, 0.01 * H, 0.98 * W, rowsHeight);
    const double fw = fraRows_->width();
    // Columns of the rows: x and width as parts of the frame's width.
    struct Col {
        double x, w;
    };
    // The first eleven columns have a heading, the twelfth holds the remove button. Columns 2 to 9
    // are the numbers in the order of kShownOrder.
    const Col cols[12] = {{0.010, 0.110}, {0.125, 0.185}, {0.315, 0.065}, {0.385, 0.065},
                          {0.455, 0.065}, {0.525, 0.065}, {0.595, 0.065}, {0.665, 0.045},
                          {0.715, 0.045}, {0.765, 0.045}, {0.815, 0.100}, {0.920, 0.075}};
    for (std::size_t k = 0; k < heads_.size(); ++k) {
        placeAt(heads_[k], cols[k].x * fw, 20, cols[k].w * fw, 18);
        // Headings of number columns stand to the right, like the text in their fields.
        heads_[k]->setAlignment(k >= 2 && k <= 9 ? Qt::AlignRight | Qt::AlignVCenter
                                                 : Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        RowControls& rc = rows_[r];
        const double y = 40 + kPitch * static_cast<double>(r);
        placeAt(rc.name, cols[0].x * fw, y, cols[0].w * fw, kRow);
        placeAt(rc.kind, cols[1].x * fw, y - 1, cols[1].w * fw, kRow + 2);
        // k is the place on the screen, not the field number: place 3 takes field 6 (Vy) and lands
        // in column 5, at 0.525 of the frame's width. Indexing numbers by k would put the fields
        // under the wrong headings.
        for (int k = 0; k < kNumbers; ++k)
            placeAt(rc.numbers[static_cast<std::size_t>(kShownOrder[k])], cols[2 + k].x * fw, y, cols[2 + k].w * fw,
                    kRow);
        placeAt(rc.loadClass, cols[10].x * fw, y - 1, cols[10].w * fw, kRow + 2);
        placeAt(rc.remove, cols[11].x * fw, y - 1, cols[11].w * fw, kRow + 2);
    }
    const double below = 44 + kPitch * kMaxLoadCases;
    placeAt(cmdAdd_, cols[0].x * fw, below, 0.2 * fw, kRow + 4);
    placeAt(checkPsi1Fire_, 0.24 * fw, below + 2, 0.74 * fw, kRow);
    placeAt(lblFactors_, cols[0].x * fw, below + 30, 0.98 * fw, kRow);

    const double buttonsTop = H - 36;
    const double top = fraRows_->y() + rowsHeight + 6;
    placeAt(fraCombinations_, 0.01 * W, top, 0.98 * W, buttonsTop - top - 6);
    const double cw = fraCombinations_->width();
    const double ch = fraCombinations_->height();
    placeAt(lblGoverning_, 10, 20, cw - 20, kRow);
    placeAt(lblFire_, 10, 42, cw - 20, kRow);
    // The table moves up by 22 when there is no fire text, into the place of that label.
    const double tableTop = lblFire_->text().isEmpty() ? 44 : 66;
    placeAt(table_, 10, tableTop, cw - 20, ch - tableTop - 8);
    const double tw = table_->viewport()->width() > 0 ? table_->width() - 24 : cw - 44;
    // Parts of tw. They add up to 0.74, and the stretching column 1, with 0 here, is skipped below
    // and takes the rest.
    const double widths[kColumns] = {0.05, 0, 0.05, 0.07, 0.07, 0.07, 0.07, 0.07, 0.10, 0.05, 0.06, 0.08};
    for (int c = 0; c < kColumns; ++c)
        if (c != 1) table_->setColumnWidth(c, static_cast<int>(widths[c] * tw));

    const int bw = twips(1215), bh = twips(375);
    // Cancel is placed first, because OK takes its position from Cancel's left edge.
    placeAt(cmdCancel_, W - 0.01 * W - bw, buttonsTop, bw, bh);
    placeAt(cmdOk_, cmdCancel_->x() - 10 - bw, buttonsTop, bw, bh);
}

// True when each pending edit is taken; at the first refused one it stops, and the caller must not
// go on to close the dialog.
bool FrmLoadCases::commitEdits() {
    // The field being edited when OK is clicked (OK takes no focus) is taken as it
    // would be on leaving it; a refused value keeps the dialog open.
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()); e && e->window() == this) {
        // Applies only to the number fields, which are attached to the cycle; a name being edited
        // is left to the loop below.
        if (cycle_->isAttached(e) && !cycle_->commit(e)) return false;
    }
    // Goes through every name, since the edited one may not have sent editingFinished yet. A name
    // that has not changed costs no recalculation.
    for (int r = 0; r < work_.loadCases.count; ++r)
        if (!Txt_name_LostFocus(r)) return false;
    return true;
}

// True means that the name in the row stands, which includes calls that have nothing to do: during
// filling or for a row not in use. False means that the typed name was refused.
bool FrmLoadCases::Txt_name_LostFocus(int row) {
    if (filling_ || row < 0 || row >= work_.loadCases.count) return true;
    LoadCase& c = work_.loadCases.rows[static_cast<std::size_t>(row)];
    QLineEdit* field = rows_[static_cast<std::size_t>(row)].name;
    const std::string typed = field->text().toStdString();
    // The rule of a load case's name, as the checker's and the file's; a row without a
    // name is called by its kind, as the checker calls it by its code.
    std::string name(loadCaseNameTrimmed(typed));
    // The default is put in before the rule is applied, so an emptied field gets a usable name and
    // no warning.
    if (name.empty()) name = uniqueName(defaultName(c.kind, isNorwegian(work_)), work_.loadCases, row);
    if (const LoadCaseNameFault fault = loadCaseNameFault(name); fault != LoadCaseNameFault::None) {
        // Restored before the message is shown: a message box may take the focus and so send
        // editingFinished again, and the field must by then hold the name in force, or the same
        // warning would come twice.
        field->setText(QString::fromStdString(trimmed(c.name.str())));  // the name in force
        const InputMessage& m = loadCaseNameDef().fieldMessage[static_cast<int>(fault)];
        const std::string_view text = m.in(isNorwegian(work_));
        platform().message(QString::fromUtf8(text.data(), static_cast<int>(text.size())), MessageIcon::Warning);
        return false;
    }
    // Enter and the later loss of focus both send editingFinished, and commitEdits calls this for
    // every row, so an unchanged name ends here. The field is still rewritten if blanks were typed
    // around the name.
    if (trimmed(c.name.str()) == name) {
        if (field->text() != QString::fromStdString(name)) field->setText(QString::fromStdString(name));
        return true;
    }
    c.name = name;
    // Shown from the stored name, so that the field cannot differ from what the row holds.
    field->setText(QString::fromStdString(trimmed(c.name.str())));
    recalculate();
    return true;
}

void FrmLoadCases::Cbo_kind_Click(int row) {
    if (filling_ || row < 0 || row >= work_.loadCases.count) return;
    const int index = rows_[static_cast<std::size_t>(row)].kind->currentIndex();
    // An index of -1 stands for no selection and must not become an ActionKind.
    if (index < 0 || index >= kActionKinds) return;
    LoadCase& c = work_.loadCases.rows[static_cast<std::size_t>(row)];
    const ActionKind kind = static_cast<ActionKind>(index);
    // The kind's psi values and class of the code set in force; a name that was the old
    // kind's own follows the kind.
    const bool kindName = isDefaultName(trimmed(c.name.str()), c.kind);
    const LoadCase fresh = makeLoadCase(
        chosenCodeSet(work_), kind,
        kindName ? uniqueName(defaultName(kind, isNorwegian(work_)), work_.loadCases, row) : trimmed(c.name.str()), c.N,
        c.My, c.Mz);
    c = fresh;
    // The row is shown anew because its psi values, class and perhaps its name have changed, and
    // the psi fields may switch between numbers and dashes; recalculate does not touch the rows.
    showRows();
    recalculate();
}

void FrmLoadCases::Cbo_class_Click(int row) {
    if (filling_ || row < 0 || row >= work_.loadCases.count) return;
    const int index = rows_[static_cast<std::size_t>(row)].loadClass->currentIndex();
    if (index < 0 || index >= 5) return;
    // The list entry counts from 0 and the class from 1. The choice lasts until another kind is
    // picked, which sets the class again.
    work_.loadCases.rows[static_cast<std::size_t>(row)].loadDurationClass = static_cast<int16_t>(index + 1);
    recalculate();
}

void FrmLoadCases::Cmd_add_Click() {
    LoadCaseInputs& lc = work_.loadCases;
    // The button is disabled at the limit, but a direct call would otherwise write past the last
    // row.
    if (lc.count >= kMaxLoadCases) return;
    // The first row is the self-weight; the next ones start as imposed load on offices.
    const ActionKind kind = lc.count == 0 ? ActionKind::Permanent : ActionKind::ImposedB;
    // The count is raised only afterwards, so uniqueName compares the new name with all existing
    // rows and not with the unused one being filled.
    lc.rows[static_cast<std::size_t>(lc.count)] = makeLoadCase(
        chosenCodeSet(work_), kind, uniqueName(defaultName(kind, isNorwegian(work_)), lc, lc.count), 0, 0, 0);
    ++lc.count;
    showRows();
    recalculate();
    // Comes after showRows, which first makes the new row visible.
    rows_[static_cast<std::size_t>(lc.count - 1)].name->setFocus(Qt::OtherFocusReason);
}

void FrmLoadCases::Cmd_remove_Click(int row) {
    LoadCaseInputs& lc = work_.loadCases;
    if (row < 0 || row >= lc.count) return;
    // Moves the later rows up by one, keeping their order: with four rows, removing row 1 copies
    // row 2 to 1 and row 3 to 2. The loop stops before the last row, which has no successor.
    for (int r = row; r + 1 < lc.count; ++r)
        lc.rows[static_cast<std::size_t>(r)] = lc.rows[static_cast<std::size_t>(r + 1)];
    --lc.count;
    // With the count already lowered, this index is the freed slot. It is emptied so that the
    // removed load case is not carried into the design when OK copies the whole array.
    lc.rows[static_cast<std::size_t>(lc.count)] = LoadCase{};
    showRows();
    recalculate();
}

void FrmLoadCases::Check_psi1_fire_Click() {
    work_.loadCases.psi1Fire = checkPsi1Fire_->isChecked() ? kTrue : kFalse;
    recalculate();
}

void FrmLoadCases::Cmd_ok_Click() {
    // Pending edits go first, since the copying below takes work_ as it stands; after a refused
    // value nothing has been written to the design and the dialog stays open.
    if (!commitEdits()) return;
    DesignState& s = context_.state;
    LoadCaseInputs& lc = s.loadCases;
    // Only the count, the rows and the psi1 choice go back. The results in work_ are not copied:
    // the recalculation below makes them anew for the design.
    lc.count = work_.loadCases.count;
    lc.rows = work_.loadCases.rows;
    lc.psi1Fire = work_.loadCases.psi1Fire;
    // The rows are used as soon as there is one; without any the typed design loads come back.
    SetUseLoadCases(s, lc.count > 0);
    // Runs before accept, so the design is up to date when the code that opened the dialog
    // continues.
    context_.Recalculate();
    accept();
}

// Nothing has to be restored, because the edits were made in work_ alone.
void FrmLoadCases::Cmd_cancel_Click() { reject(); }

QString FrmLoadCases::combinationCell(int row, int column) const { return model_->cell(row, column); }

int FrmLoadCases::combinationRows() const { return model_->rowCount(); }

}  // namespace stavrex
