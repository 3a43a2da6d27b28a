/*
 * Searches a table of sections for those that pass the checks for the current column, lists them
 * and lets the user take one. The constructor builds the widgets, fills the material list, writes
 * the captions and runs the first Search; each later tick of a material searches again. Search
 * stores its outcome in result_, and showResult draws from that, so a change of language needs no
 * new search. The rows follow the order of result_.passing, which Cmd_use_Click relies on to find
 * the candidate. The choice is kept in chosen_, and the state in the context is not changed here.
 */
#include "ui/frm_sizing.h"

#include <algorithm>
#include <cmath>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/captions.h"
#include "ui/shown_number.h"

namespace stavrex {

namespace {

// kColumns stands last and so equals the number of columns, 6. A new column goes before it, with
// its name at the same position in kHeaderNames.
enum Column { ColMaterial = 0, ColSection, ColMass, ColGoverning, ColUf, ColFire, kColumns };

// These are keys for captionFor, not the headings themselves. WriteCaptions reads them in this
// order to label the columns.
const char* const kHeaderNames[kColumns] = {"Lst_sizing_material",  "Lst_sizing_section", "Lst_sizing_mass",
                                            "Lst_sizing_governing", "Lst_sizing_Uf",      "Lst_sizing_fire"};

// matLast is the index of the last material in use, so it is itself valid. An index outside the
// range gives an empty text instead of reading past the array.
QString materialId(const DesignState& s, int16_t m) {
    if (m < 0 || m > s.matLast || m >= kMaterialSlots) return {};
    return QString::fromStdString(s.materials[static_cast<std::size_t>(m)].Id);
}

// A circle is described by its diameter alone, as in "d 200", a rectangle by width and height, as
// in "90 x 200".
QString sectionText(const SectionSize& size) {
    return size.circle ? QStringLiteral("d %1").arg(shownNumber(size.d, "0"))
                       : QStringLiteral("%1 x %2").arg(shownNumber(size.b, "0"), shownNumber(size.h, "0"));
}

// The governing check in the language: "6.3 top" is "6.3 topp", "6.24 fire" "6.24 brann".
QString checkText(std::string_view equation, bool norwegian) {
    return QString::fromStdString(checkNameIn(equation, norwegian));
}

// An infinite or undefined utilisation is shown as a dash.
QString ufText(float Uf) { return std::isfinite(Uf) ? shownNumber(Uf, "0.000") : QStringLiteral("-"); }

// The list's cells with room on both sides of their text, so that a number aligned to
// the right of its column does not run into the text at the left of the next
// ("2.77 6.24"); the selection still fills the whole row.
class PaddedCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Three quarters of the width of an M in the widget's own font, so the room grows with the
    // font: 12 pixels give 12 * 3 / 4 = 9. Multiplying first matters, since 3 / 4 alone is 0 in
    // integers.
    static int padding(const QWidget* w) { return w->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 3 / 4; }

    // The text is taken out of the option and the cell drawn without it, so the background and the
    // selection cover the full width. The text is then drawn in a narrower rectangle. Both this
    // and sizeHint need an option that carries its widget.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        const QWidget* w = o.widget;
        QStyle* style = w->style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
        const int pad = padding(w);
        const QRect inner = o.rect.adjusted(pad, 0, -pad, 0);
        const bool selected = o.state & QStyle::State_Selected;
        // As the style no longer draws the text with the cell, the colour for a selected row has
        // to be picked here.
        style->drawItemText(painter, inner, static_cast<int>(o.displayAlignment), o.palette,
                            o.state & QStyle::State_Enabled, text,
                            selected ? QPalette::HighlightedText : QPalette::Text);
    }
    // Adds the room that paint takes away on both sides. Without it the columns, sized to their
    // contents, would be too narrow for their text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(2 * padding(option.widget), 0);
    }
};

// The Types that the table holds sections of.
bool tableHolds(const std::vector<SectionSize>& sizes, const std::string& type) {
    // The names must match exactly. An empty table holds no Type, and then no material besides the
    // column's own is offered.
    return std::any_of(sizes.begin(), sizes.end(), [&](const SectionSize& s) { return s.family == type; });
}

}  // namespace

// fillMaterials must run before Search, which reads the ticks. WriteCaptions draws a result that
// is still empty, and Search replaces it before the constructor ends.
FrmSizing::FrmSizing(const DialogContext& context, std::vector<SectionSize> sizes, const QString& tablePath,
                     QWidget* parent)
    : QDialog(parent), context_(context), sizes_(std::move(sizes)), tablePath_(tablePath) {
    setObjectName(QStringLiteral("frmSizing"));
    setFont(formFont());
    build();
    setGeometry(loadGeometry(context_.mainGeometry()));
    norwegian_ = context_.state.language == "Nor";
    fillMaterials();
    WriteCaptions(norwegian_);
    Search();
}

QRect FrmSizing::loadGeometry(const QRect& main) { return centredOver(main, 0.70, 0.56, 0.05); }

void FrmSizing::build() {
    fraList_ = new QGroupBox(this);
    fraList_->setObjectName(QStringLiteral("Fra_sizing_list"));
    lstSizing_ = new QTreeWidget(fraList_);
    lstSizing_->setObjectName(QStringLiteral("Lst_sizing"));
    // Sorting is left off, as Cmd_use_Click takes row n to be result_.passing[n].
    lstSizing_->setColumnCount(kColumns);
    lstSizing_->setRootIsDecorated(false);
    lstSizing_->setUniformRowHeights(true);
    lstSizing_->setAllColumnsShowFocus(true);
    lstSizing_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every column as wide as its caption or its widest entry with room on both sides;
    // the last one is not stretched, so that its caption stands over its values.
    lstSizing_->setItemDelegate(new PaddedCells(lstSizing_));
    lstSizing_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstSizing_->header()->setStretchLastSection(false);
    lblResult_ = new QLabel(fraList_);
    lblResult_->setObjectName(QStringLiteral("Lbl_sizing_result"));
    // Plain text keeps Qt from reading a material's name as markup if it contains a character such
    // as <.
    lblResult_->setTextFormat(Qt::PlainText);
    lblResult_->setWordWrap(true);
    auto* listLayout = new QVBoxLayout(fraList_);
    listLayout->addWidget(lstSizing_, 1);
    listLayout->addWidget(lblResult_);

    fraMaterials_ = new QGroupBox(this);
    fraMaterials_->setObjectName(QStringLiteral("Fra_sizing_materials"));
    lstMaterials_ = new QListWidget(fraMaterials_);
    lstMaterials_->setObjectName(QStringLiteral("Lst_sizing_materials"));
    auto* materialLayout = new QVBoxLayout(fraMaterials_);
    materialLayout->addWidget(lstMaterials_);

    lblTable_ = new QLabel(this);
    lblTable_->setObjectName(QStringLiteral("Lbl_sizing_table"));
    lblTable_->setTextFormat(Qt::PlainText);
    lblTable_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cmdUse_ = new QPushButton(this);
    cmdUse_->setObjectName(QStringLiteral("Cmd_use"));
    cmdUse_->setAutoDefault(false);
    // With Cmd_use as default and auto default off for Cancel, Enter takes the selected section
    // even while Cancel has the focus.
    cmdUse_->setDefault(true);
    cmdCancel_ = new QPushButton(this);
    cmdCancel_->setObjectName(QStringLiteral("Cmd_cancel"));
    cmdCancel_->setAutoDefault(false);
    for (QPushButton* b : {cmdUse_, cmdCancel_}) b->setMinimumSize(twips(1215), twips(375));

    auto* top = new QHBoxLayout;
    top->addWidget(fraList_, 4);
    top->addWidget(fraMaterials_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblTable_, 1);
    buttons->addWidget(cmdUse_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(cmdUse_, &QPushButton::clicked, this, &FrmSizing::Cmd_use_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &FrmSizing::Cmd_cancel_Click);
    connect(lstSizing_, &QTreeWidget::itemDoubleClicked, this, [this] { Cmd_use_Click(); });
    connect(lstSizing_, &QTreeWidget::itemSelectionChanged, this,
            [this] { cmdUse_->setEnabled(!lstSizing_->selectedItems().isEmpty()); });
    // itemChanged is also emitted when code sets an item's data or check state. filling_ keeps
    // fillMaterials from starting a search for each item it adds.
    connect(lstMaterials_, &QListWidget::itemChanged, this, [this] {
        if (!filling_) Search();
    });
}

// The column's material first, ticked and fixed; then every other material of a Type
// that the table holds sections of, unticked.
void FrmSizing::fillMaterials() {
    filling_ = true;
    lstMaterials_->clear();
    const DesignState& s = context_.state;
    auto add = [this, &s](int16_t m, bool own) {
        auto* item = new QListWidgetItem(materialId(s, m), lstMaterials_);
        // The material's index is stored because it differs from the row. With own = 2 and
        // materials 0 to 3 all offered, the rows hold 2, 0, 1, 3.
        item->setData(Qt::UserRole, static_cast<int>(m));
        // Without ItemIsEnabled the user cannot untick the entry, so the column's own material
        // stays in the search.
        item->setFlags(own ? Qt::ItemIsUserCheckable : (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
        item->setCheckState(own ? Qt::Checked : Qt::Unchecked);
    };
    const int16_t own = s.matCol;
    // The own material is listed even if the table has no sections of its Type; an index out of
    // range adds nothing.
    if (own >= 0 && own <= s.matLast && own < kMaterialSlots) add(own, true);
    for (int16_t m = 0; m <= s.matLast && m < kMaterialSlots; ++m)
        if (m != own && tableHolds(sizes_, s.materials[static_cast<std::size_t>(m)].Type)) add(m, false);
    filling_ = false;
}

// Can be called again to switch the language. The list is then drawn anew from result_, which puts
// the selection back on the first row.
void FrmSizing::WriteCaptions(bool norwegian) {
    norwegian_ = norwegian;
    applyCaptions(this, "frmSizing", norwegian);
    QStringList headers;
    for (const char* name : kHeaderNames) headers << captionFor("frmSizing", name, norwegian);
    lstSizing_->setHeaderLabels(headers);
    // The numbers' captions aligned as their numbers.
    for (int col : {ColMass, ColUf, ColFire})
        lstSizing_->headerItem()->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    lblTable_->setText(uiText("frmSizing.sections_1", norwegian).arg(tablePath_));
    showResult();
}

// The ticked materials are gathered in list order, so the column's own comes first when it is
// listed.
void FrmSizing::Search() {
    materials_.clear();
    for (int i = 0; i < lstMaterials_->count(); ++i) {
        const QListWidgetItem* item = lstMaterials_->item(i);
        if (item->checkState() == Qt::Checked)
            materials_.push_back(static_cast<int16_t>(item->data(Qt::UserRole).toInt()));
    }
    // The column as entered is searched on a copy: the main window's state and its
    // results stay exactly as they are.
    DesignState work = context_.state;
    result_ = findSections(work, sizes_, materials_, kListLength, checkAsEntered);
    showResult();
}

// Reads result_ without searching. When fire is off its column is hidden and its cells are left
// empty.
void FrmSizing::showResult() {
    const DesignState& s = context_.state;
    const bool fire = s.fire.fireOn != kFalse;
    lstSizing_->setColumnHidden(ColFire, !fire);
    lstSizing_->clear();
    for (const SizingCandidate& c : result_.passing) {
        auto* item = new QTreeWidgetItem(lstSizing_);
        item->setText(ColMaterial, materialId(s, c.material));
        item->setText(ColSection, sectionText(c.size));
        item->setText(ColMass, shownNumber(c.massPerMetre, "0.00"));
        item->setText(ColGoverning, checkText(c.check.governing, norwegian_));
        item->setText(ColUf, ufText(c.check.Uf));
        if (fire) item->setText(ColFire, QString::number(c.check.resistanceMinutes));
        for (int col : {ColMass, ColUf, ColFire}) item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The first row is selected at once, so Enter can take it. The button is set explicitly below,
    // which also covers an empty list.
    if (!result_.passing.empty()) lstSizing_->setCurrentItem(lstSizing_->topLevelItem(0));
    cmdUse_->setEnabled(!result_.passing.empty());

    const QString checks = QString::fromStdString(sizingChecksText(s, norwegian_));
    QString text;
    bool failing = false;
    // Three outcomes: some sections pass, none passes but the best failing one can be named, or
    // there is neither. The first text counts by passingTotal rather than by rows, as the search
    // is given a list length.
    if (!result_.passing.empty()) {
        text = uiText("frmSizing.1_of_2_sections_pass", norwegian_)
                   .arg(result_.passingTotal)
                   .arg(result_.candidates)
                   .arg(checks);
    } else if (result_.hasBestFailing) {
        const SizingCandidate& c = result_.bestFailing;
        failing = true;
        // The number of candidates fills the lowest placeholder and the six strings the next ones
        // in a single pass, so a percent sign in a material's name is not taken for a placeholder.
        text = uiText("frmSizing.no_section_in_the_table", norwegian_)
                   .arg(result_.candidates)
                   .arg(checks, materialId(s, c.material), sectionText(c.size), shownNumber(c.massPerMetre, "0.00"),
                        checkText(c.check.governing, norwegian_), ufText(c.check.Uf));
    } else {
        failing = true;
        text = uiText("frmSizing.no_section_of_the_table", norwegian_);
    }
    lblResult_->setText(text);
    QPalette p = lblResult_->palette();
    // The normal colour comes from the dialog's palette, because the label's own may still be red
    // from the result before.
    p.setColor(QPalette::WindowText, failing ? QColor(0xFF, 0, 0) : palette().color(QPalette::WindowText));
    lblResult_->setPalette(p);
}

// Without a current item the row is -1 and nothing happens. The candidate is copied into chosen_
// before accept, so it no longer depends on result_.
void FrmSizing::Cmd_use_Click() {
    const QTreeWidgetItem* item = lstSizing_->currentItem();
    const int row = item ? lstSizing_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
    if (row < 0 || row >= static_cast<int>(result_.passing.size())) return;
    chosen_ = result_.passing[static_cast<std::size_t>(row)];
    accept();
}

// Clears chosen_ before closing, so no section is left there after a cancel.
void FrmSizing::Cmd_cancel_Click() {
    chosen_.reset();
    reject();
}

}  // namespace stavrex
