#pragma once
// frmSizing: the lightest sections that pass. Every section of the section table of
// the column's material Type (and of the materials the engineer ticks) is put into a
// copy of the column as entered and checked in full (src/calc/sizing.h); the ten
// lightest that pass are listed with their material, size, mass per metre, governing
// check and its Uf, and the fire resistance when fire design is on. Use (or a
// double-click) closes the dialog with the chosen section, which the main window then
// puts into its fields; Cancel changes nothing. The dialog itself never writes the
// design state.
#include <optional>
#include <vector>

#include <QDialog>
#include <QString>

#include "calc/sizing.h"
#include "ui/dialog_context.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace stavrex {

class FrmSizing : public QDialog {
    Q_OBJECT
public:
    static constexpr int kListLength = 10;

    // sizes: the section table; tablePath names the file it came from.
    FrmSizing(const DialogContext& context, std::vector<SectionSize> sizes, const QString& tablePath,
              QWidget* parent = nullptr);

    void WriteCaptions(bool norwegian);
    // Searches again with the ticked materials and fills the list.
    void Search();
    // Event handlers, also called by tests.
    void Cmd_use_Click();
    void Cmd_cancel_Click();

    const SizingResult& sizingResult() const { return result_; }
    // The materials searched, the column's first.
    const std::vector<int16_t>& materials() const { return materials_; }
    // The section chosen with Use, once the dialog has been accepted.
    const std::optional<SizingCandidate>& chosen() const { return chosen_; }

    // The placement on Load, relative to the main window: 0.70 x 0.56 of its size,
    // 0.05 of its height below its top, centred on it.
    static QRect loadGeometry(const QRect& mainWindow);

private:
    void build();
    void fillMaterials();
    void showResult();

    DialogContext context_;
    std::vector<SectionSize> sizes_;
    QString tablePath_;
    std::vector<int16_t> materials_;
    SizingResult result_;
    std::optional<SizingCandidate> chosen_;
    bool norwegian_ = false;
    bool filling_ = false;

    QGroupBox* fraList_ = nullptr;
    QGroupBox* fraMaterials_ = nullptr;
    QTreeWidget* lstSizing_ = nullptr;
    QListWidget* lstMaterials_ = nullptr;
    QLabel* lblResult_ = nullptr;
    QLabel* lblTable_ = nullptr;
    QPushButton* cmdUse_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace stavrex
