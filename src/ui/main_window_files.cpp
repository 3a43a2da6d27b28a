// File commands of frmMain: open, save, save as and the recent files.
//
// An open reads the whole file into a record of its own first; only a file that was
// read completely and passed every check replaces the state, the table, the language
// and the controls, so a failed open changes nothing (state, caption, fileName,
// recent list). A save goes through a temporary file that replaces the old one only
// when complete, and a failed save adopts nothing.
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "files/code_set_folder.h"
#include "files/project_file.h"
#include "files/recent_files.h"
#include "layout/captions.h"
#include "platform/platform.h"
#include "ui/buckling_case_images.h"
#include "ui/field_cycle.h"
#include "ui/main_window.h"
#include "ui/shown_number.h"
#include "ui/startup.h"

namespace stavrex {

namespace {

// A field shows the value in its format, with more digits where the format would not
// show the value stored (the same text as the field cycle gives it).
void showInput(MainWindow& w, const char* name, float value, const char* format) {
    auto* edit = w.control<QLineEdit>(QString::fromLatin1(name));
    edit->setText(w.fieldCycle().fieldText(edit, value, format));
}

}  // namespace

void ApplyProjectRecord(MainWindow& w, const ProjectFile& file) {
    DesignState& s = w.state();
    // 1. The controls are filled from here on; their handlers leave the state alone.
    s.loadingFlag = kTrue;
    // 2. Setup record (language and factors), table, selections and inputs.
    ApplyProjectFile(s, file);
    // 3. The material lists from the restored table.
    w.WritefrmCboMat();
    // 4. The captions of the restored language.
    w.WriteCaptions();
    // 5. Section.
    const bool rect = s.sectionType == "Firk";
    w.control<QRadioButton>(QStringLiteral("Opt_rect"))->setChecked(rect);
    w.control<QRadioButton>(QStringLiteral("Opt_circle"))->setChecked(!rect);
    w.showSectionControls(rect);
    // The file holds both the rectangle and the circle; the disabled fields show the
    // file's values too, so that switching the section later shows what it computes with.
    showInput(w, "Txt_b1", s.b, "0");
    showInput(w, "Txt_h1", s.h, "0");
    showInput(w, "Txt_d", s.d, "0");
    // 6. Buckling lengths and cases.
    showInput(w, "Txt_Ly", s.Ly, "0.00");
    w.control<QPushButton>(QStringLiteral("Cmd_knekk_y"))->setIcon(bucklingCaseIcon(BucklingAxis::Y, s.bucklingCaseY));
    showInput(w, "Txt_Lz", s.Lz, "0.00");
    w.control<QPushButton>(QStringLiteral("Cmd_knekk_z"))->setIcon(bucklingCaseIcon(BucklingAxis::Z, s.bucklingCaseZ));
    // 7. Lateral torsional buckling. A circle is never checked for it; the file's choice
    // is the rectangle's, kept for a switch to a rectangle (the box is cleared and
    // disabled while the section is a circle).
    const bool ltb = rect && s.noLTB == kFalse;
    w.control<QCheckBox>(QStringLiteral("Check_vipping"))->setChecked(ltb);
    w.setLtbControlsVisible(ltb);
    // The project and column texts: the recalculation writes them again, but one that the
    // guards refuse (b > h) would leave the texts of the previous project in the fields,
    // and leaving such a field would store them over the opened project's.
    w.control<QLineEdit>(QStringLiteral("txtprosjekt"))->setText(QString::fromStdString(s.projectName));
    w.control<QLineEdit>(QStringLiteral("txtid"))->setText(QString::fromStdString(s.columnId));
    // 8. Loads and support factors.
    showInput(w, "Txt_N", s.N, "0.00");
    showInput(w, "Txt_My", s.My, "0.00");
    showInput(w, "Txt_Mz", s.Mz, "0.00");
    showInput(w, "Txt_Vy", s.Vy, "0.00");
    showInput(w, "Txt_Vz", s.Vz, "0.00");
    showInput(w, "Txt_kc_trykk_top", s.kc90_top, "0.00");
    showInput(w, "Txt_kc_trykk_bunn", s.kc90_bunn, "0.00");
}

namespace {

const QString kProjectFilter = QStringLiteral("*.stvx");

bool norwegian(const DesignState& s) { return s.language == "Nor"; }

// What a cancelled open dialog says (a cancelled save dialog, like Export PDF's, says nothing).
QString cancelMessage(const DesignState& s) { return uiText("frmMain.cancel_was_pressed", norwegian(s)); }

// A project that was opened or saved has the absolute path of its file as fileName;
// a new one holds "New File" / "Ny Fil".
bool everSaved(const DesignState& s) {
    return !s.fileName.empty() && QFileInfo(QString::fromStdString(s.fileName)).isAbsolute();
}

// The names the user knows for the text fields a save changed.
QString fieldTitle(const std::string& field, bool nor) {
    if (field == "projectName") return uiText("frmMain.project", nor);
    if (field == "columnId") return uiText("frmMain.column_id", nor);
    if (field == "language") return uiText("frmMain.language", nor);
    if (field.rfind("materials[", 0) == 0) {
        const std::size_t close = field.find(']');
        const int index = std::stoi(field.substr(10, close - 10));
        return uiText("frmMain.material_1", nor).arg(index + 1);
    }
    if (field.rfind("setup", 0) == 0) return uiText("frmMain.setup", nor);
    return QString::fromStdString(field);
}

void reportReplacedCharacters(const DesignState& s, const std::vector<std::string>& fields) {
    if (fields.empty()) return;
    const bool nor = norwegian(s);
    QStringList names;
    for (const std::string& f : fields) {
        const QString t = fieldTitle(f, nor);
        if (!names.contains(t)) names << t;
    }
    const QString text =
        uiText("frmMain.characters_saved_as_question_marks", nor).arg(names.join(QStringLiteral(", ")));
    platform().message(text, MessageIcon::Exclamation);
}

void reportWriteFailure(const DesignState& s, const QString& path, const QString& reason) {
    const QString text = uiText("frmMain.project_not_saved_to", norwegian(s)).arg(path, reason);
    platform().message(text, MessageIcon::Warning);
}

void reportReadFailure(const DesignState& s, const ProjectReadResult& r, const QString& path) {
    platform().message(ProjectReadMessage(r, path, norwegian(s)), MessageIcon::Warning);
}

// Reads path and, only when the whole file is good, puts it into the window.
void openProject(MainWindow& w, const QString& path) {
    DesignState& s = w.state();
    const ProjectReadResult r = ReadProjectFile(path);
    if (!r.ok()) {
        reportReadFailure(s, r, path);
        return;
    }
    ApplyProjectRecord(w, r.file);
    s.fileName = path.toStdString();
    w.SetTitle(path);
    w.showStatus(MainWindow::StatusKind::Opened, path);
    SettingsRecentFileStore store;
    RaiseRecentFile(store, path);
    w.ShowRecentFiles();
    w.Recalculate();
    // The open is over whatever the recalculation did (a refused one leaves it set).
    s.loadingFlag = kFalse;
    w.ClearHistory();
    if (const QString warning = ProjectReadWarning(r, path, norwegian(s)); !warning.isEmpty())
        platform().message(warning, MessageIcon::Exclamation);
    // A project whose code set is not on offer here keeps the values it stored, and says so.
    if (const std::string notice = ProjectCodeSetNotice(ListCodeSets(startupFolders()), s, norwegian(s));
        !notice.empty())
        platform().message(QString::fromStdString(notice), MessageIcon::Exclamation);
}

// Writes the project to path; false (after telling the user) when it was not written.
bool saveProject(MainWindow& w, const QString& path) {
    const ProjectWriteResult r = WriteProjectFile(w.state(), path);
    if (!r.ok) {
        reportWriteFailure(w.state(), path, r.error);
        return false;
    }
    reportReplacedCharacters(w.state(), r.replacedFields);
    return true;
}

bool saveProjectAs(MainWindow& w) {
    DesignState& s = w.state();
    FileDialogRequest request;
    request.filter = kProjectFilter;
    request.initialName = QString::fromStdString(s.fileName);
    request.defaultExtension = QString::fromLatin1(kProjectExtension);
    request.overwritePrompt = true;
    const std::optional<QString> chosen = platform().saveFile(request);
    if (!chosen || chosen->isEmpty()) return false;  // cancelled: nothing to say
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    if (!saveProject(w, path)) return false;  // nothing adopted
    s.fileName = path.toStdString();
    w.SetTitle(path);
    SettingsRecentFileStore store;
    PushRecentFile(store, path);
    w.ShowRecentFiles();
    return true;
}

// A save refused because a field holds a value it does not accept says so.
void reportSaveRefused(const DesignState& s) {
    platform().message(uiText("frmMain.the_project_was_not_saved", norwegian(s)), MessageIcon::Warning);
}

}  // namespace

void MainWindow::FileCommand(int index) {
    switch (index) {
    case 1: {
        if (!maybeSaveChanges()) return;
        FileDialogRequest request;
        request.filter = kProjectFilter;
        request.initialName = kProjectFilter;
        request.mustExist = true;
        const std::optional<QString> chosen = platform().openFile(request);
        if (!chosen || chosen->isEmpty()) {
            platform().message(cancelMessage(state()));
            return;
        }
        openProject(*this, QFileInfo(*chosen).absoluteFilePath());
        return;
    }
    case 2: SaveCommand(false); return;
    case 3: SaveCommand(true); return;
    default: return;
    }
}

bool MainWindow::SaveCommand(bool saveAs) {
    if (!commitPendingEdit()) {
        reportSaveRefused(state_);
        return false;
    }
    // A project that was never saved has no file yet: Save as asks for one.
    bool saved = false;
    if (saveAs || !everSaved(state_))
        saved = saveProjectAs(*this);
    else
        saved = saveProject(*this, QString::fromStdString(state_.fileName));
    if (!saved) return false;
    markSaved();
    showStatus(StatusKind::Saved, QString::fromStdString(state_.fileName));
    return true;
}

void MainWindow::OpenFromOutside(const QString& path) {
    if (path.isEmpty() || !maybeSaveChanges()) return;
    openProject(*this, QFileInfo(path).absoluteFilePath());
}

void MainWindow::OpenRecent(int index) {
    if (index < 1 || index > kRecentFileCount) return;
    auto* item = control<QAction>(QStringLiteral("mnurecentfile_%1").arg(index));
    if (!item || item->isSeparator() || !item->isVisible()) return;
    // The path is the caption without its three-character prefix; the caption shows
    // an '&' of the path doubled, so the path is kept beside it as well.
    QString path = item->data().toString();
    if (path.isEmpty())
        path = RecentFilePathFromCaption(item->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (path.isEmpty()) return;
    // An entry whose file is gone may be taken off the list (the project in the window stays).
    if (!QFileInfo::exists(path)) {
        const bool nor = norwegian(state_);
        const QString text = uiText("frmMain.can_t_find_file_1", nor).arg(path);
        if (platform().question(text, MessageIcon::Exclamation)) {
            SettingsRecentFileStore store;
            RemoveRecentFile(store, path);
            ShowRecentFiles();
        }
        return;
    }
    if (!maybeSaveChanges()) return;
    openProject(*this, path);
}

void MainWindow::ShowRecentFiles() {
    SettingsRecentFileStore store;
    const QStringList entries = RecentFileEntries(store);
    for (int k = 1; k <= entries.size(); ++k) {
        auto* item = control<QAction>(QStringLiteral("mnurecentfile_%1").arg(k));
        if (!item) continue;
        const QString& path = entries[k - 1];
        item->setSeparator(false);  // item 4 stops being the separator above Exit
        item->setText(RecentFileCaption(k, QString(path).replace(QStringLiteral("&"), QStringLiteral("&&"))));
        item->setData(path);
        item->setVisible(true);
    }
    // Entries taken off the list: items 1 to 3 hide again, item 4 is the separator again.
    for (int k = static_cast<int>(entries.size()) + 1; k <= kRecentFileCount; ++k) {
        auto* item = control<QAction>(QStringLiteral("mnurecentfile_%1").arg(k));
        if (!item || item->data().toString().isEmpty()) continue;
        item->setData(QString());
        if (k == kRecentFileCount) {
            item->setText(QString());
            item->setSeparator(true);
        } else {
            item->setText(QStringLiteral("&oldfile%1").arg(k));
            item->setVisible(false);
        }
    }
}

}  // namespace stavrex
