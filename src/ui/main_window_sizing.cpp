// frmMain: Find section... opens the search for the lightest section that passes and
// puts the chosen one into the window's own controls.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

#include "files/section_file.h"
#include "layout/captions.h"
#include "platform/platform.h"
#include "ui/field_cycle.h"
#include "ui/frm_sizing.h"
#include "ui/main_window.h"
#include "ui/shown_number.h"
#include "ui/startup.h"

namespace stavrex {

void MainWindow::mnusizing_Click() {
    // A value typed but not taken yet belongs to the column that is searched; one that
    // its field refuses stops the search, which says so and puts the focus on it.
    if (!readyForCommand()) return;
    const bool nor = state_.language == "Nor";
    const Folders& folders = startupFolders();
    const QString path = FindSectionFile({folders.dataFolder, folders.shareFolder});
    SectionTable table;
    std::string error;
    if (path.isEmpty() || !ReadSectionFile(path, table, &error)) {
        const QString where = path.isEmpty() ? folders.dataFolder : path;
        platform().message(
            uiText("frmMain.the_section_table_1_cannot", nor).arg(QString::fromLatin1(kSectionFileName), where),
            MessageIcon::Exclamation);
        return;
    }
    // Lines of the table that were skipped or changed are said before the search.
    if (!table.warnings.empty()) {
        const std::vector<std::string>& said = nor ? table.warningsNorwegian : table.warnings;
        constexpr std::size_t kShown = 10;
        QStringList lines;
        for (std::size_t k = 0; k < said.size() && k < kShown; ++k)
            lines << QStringLiteral("  ") + QString::fromStdString(said[k]);
        if (said.size() > kShown) lines << uiText("frmMain.and_1_more", nor).arg(said.size() - kShown);
        platform().message(uiText("frmMain.part_of_the_section_table", nor).arg(path, lines.join(QLatin1Char('\n'))),
                           MessageIcon::Exclamation);
    }
    runAsOneStep([&] {
        FrmSizing dialog(DialogContext{state_, [this] { Recalculate(); }, this}, table.sizes, path, this);
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.exec();
        if (dialog.result() == QDialog::Accepted && dialog.chosen())
            UseSection(dialog.chosen()->material, dialog.chosen()->size);
    });
}

bool MainWindow::UseSection(int16_t material, const SectionSize& size) {
    if (material < 0 || material >= cboMat_->count()) return false;
    // Each control as a click or a typed value would change it, with its own
    // recalculation: the material list, the section option, the size fields.
    if (cboMat_->currentIndex() != material) cboMat_->setCurrentIndex(material);
    auto put = [this](const char* name, float value) {
        QLineEdit* edit = control<QLineEdit>(QString::fromLatin1(name));
        edit->setText(shownNumber(value, "0"));
        return cycle_->commit(edit);
    };
    if (size.circle) {
        if (!optCircle_->isChecked()) optCircle_->setChecked(true);
        return put("Txt_d", size.d);
    }
    if (!optRect_->isChecked()) optRect_->setChecked(true);
    // b first: its rule is b > 0, while h's own rule compares it with the b stored.
    return put("Txt_b1", size.b) && put("Txt_h1", size.h);
}

}  // namespace stavrex
