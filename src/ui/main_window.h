#pragma once
// frmMain: the one main window of Stavrex. It holds every input of the column on
// its left half and every result on its right half; it computes nothing itself.
// Every handler writes its item of the design state and calls Recalculate(),
// which runs the pure recalculation and then publishes labels, pictures and
// control states in one fixed order (main_window_publish.cpp).
//
// Every control carries its name as objectName (a member of a control array its
// name, "_" and its index: mnufileitem_1, mnurecentfile_0), so that later work and
// tests find it with control<T>("name").
//
// The member functions are spread over several files, one concern each:
//   main_window.cpp          construction of the controls and menus, wiring
//   main_window_events.cpp   the event handlers of the window's own controls
//   main_window_publish.cpp  Recalculate() and the default project's controls
//   main_window_layout.cpp   WritefrmCboMat and WritefrmInput1
//   main_window_files.cpp    open / save / save as, recent files
//   main_window_print.cpp    print and PDF export
//   main_window_dialogs.cpp  the buttons and menu items that open dialogs
//   main_window_history.cpp  unsaved changes, New project, undo and redo
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "calc/design_state.h"
#include "files/project_file.h"
#include "ui/result_table.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QKeyEvent;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace stavrex {

class FieldCycle;
class PictureBox;
struct SectionSize;
class SvgPicture;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The window shows and writes `state`, which must outlive it.
    explicit MainWindow(DesignState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    DesignState& state() { return state_; }
    const DesignState& state() const { return state_; }

    // A control by its objectName (nullptr when there is none of that type). The
    // publishing asks for the same controls on every recalculation: one found is
    // remembered while it lives and keeps its name.
    template <class T>
    T* control(const QString& name) const {
        const auto known = foundControls_.constFind(name);
        if (known != foundControls_.constEnd() && known.value() && known.value()->objectName() == name) {
            if (T* found = qobject_cast<T*>(known.value().data())) return found;
        }
        T* found = findChild<T*>(name);
        if (found != nullptr) foundControls_.insert(name, QPointer<QObject>(found));
        return found;
    }
    // One of the five formula pictures (Pic_kcy, Pic_kcz, Pic_vipping,
    // Pic_main_vip, Pic_codesjekk).
    PictureBox* picture(const QString& name) const;

    // ---- the public operations other parts of the program call -----------------
    // The recalculation of the whole column, then every label, picture and control
    // that depends on it.
    void Recalculate();
    // Fills the three material lists from materials 0..matLast and selects
    // matCol / matTop / matBottom.
    void WritefrmCboMat();
    // Places and sizes every control in proportion to the window's current size, but
    // never smaller than at the designed window size: a window smaller than that (a
    // small screen, a large scale factor) scrolls over its controls.
    void WritefrmInput1();
    // The scroll area around the controls (the window's central widget) and the form in
    // it that holds them.
    QScrollArea* clientScrollArea() const { return scroll_; }
    QWidget* clientForm() const { return client_; }
    // The default project, into the design state and into the controls.
    void SetDefaultProject();
    // The captions of the language in force: Norwegian when language is "Nor",
    // English otherwise (also sets reportTitle and versionText).
    void WriteCaptions();
    // Window title: titlePrefix followed by `text` (" New file" at start-up, the
    // project's path after open and save).
    void SetTitle(const QString& text);
    // Gives Pic_dim and the formula pictures their coordinate box (0, 100)-(100, 0).
    void SetPictureScales();
    // The value labels of the results, for tests and for greying stale results.
    QList<QLabel*> valueLabels() const;
    // True while the window shows results that the last recalculation did not
    // confirm (it was refused or stopped on a non-finite value).
    bool resultsStale() const { return stale_; }
    // How many times Recalculate() ran (nested runs included).
    int recalculationCount() const { return recalculations_; }
    // The editing cycle of the ten numeric fields and the two text fields.
    FieldCycle& fieldCycle() { return *cycle_; }

    // ---- file commands (main_window_files.cpp) ----------------------------------
    void FileCommand(int index);  // mnufileitem 1 open, 2 save, 3 save as
    void OpenRecent(int index);   // mnurecentfile 1..4
    void ShowRecentFiles();
    // Opens a project named outside the window (the command line, a file manager),
    // after start-up; a missing or damaged file gives its message and the default
    // project stays.
    void OpenFromOutside(const QString& path);
    // Save (index 2) or Save as (index 3); true when the project was written.
    bool SaveCommand(bool saveAs);
    // The status line at the right of the menu bar: what the last file command did, in
    // the language in force (written again when it changes), the path elided in its
    // middle to the room beside the menus (the whole text in its tooltip).
    enum class StatusKind { None, NewProject, Opened, Saved, Printed, PdfWritten };
    void showStatus(StatusKind kind, const QString& argument = QString());
    // The whole text, as the tooltip holds it.
    QString statusText() const;
    // Writes the status line and the title again, in the language in force.
    void refreshLanguageTexts();

    // ---- unsaved changes, New project, undo and redo (main_window_history.cpp) ---
    // True when the project differs from what was last opened, saved or created.
    bool isModified() const;
    // "Save changes to PROJECT?" when the project has unsaved changes: true when the
    // caller may go on (saved, or not to be saved), false when the user cancelled or
    // the save failed.
    bool maybeSaveChanges();
    // mnunew: the default project, after the question above.
    void NewProject();
    // The history of accepted changes: one step per field, list, option, text or
    // dialog; each step recalculates.
    void Undo();
    void Redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // A project was opened or created: the history starts again from it, unmodified.
    void ClearHistory();
    // Takes the project as it stands now as the next step of the history (nothing
    // when it did not change); the window calls it after each accepted change.
    void noteChange();

    // ---- report (main_window_print.cpp) -------------------------------------------
    void PrintCommand();      // mnuutskrift
    void ExportPdfCommand();  // mnuExportPdf

    // ---- buttons and menu items that open windows (main_window_dialogs.cpp) ------
    void Cmd_knekk_y_Click();
    void Cmd_knekk_z_Click();
    void Cmd_input_vipp_Click();
    void Cmd_knekk_text_Click();
    void Cmd_txt_vipping_Click();
    void Cmd_text_soyletrykk_Click();  // objectName "Cmd_text_søyletrykk"
    void mnuklasse_Click();
    void mnufire_Click();
    void mnuloadcases_Click();  // also the loads frame's Cmd_load_cases
    // mnusizing: the lightest sections that pass (main_window_sizing.cpp); the chosen
    // one is put in by UseSection, the dialog and the section one step of the history.
    void mnusizing_Click();
    // Puts a material and a section into the window as the engineer would: the material
    // list, the section option and the size fields through their field cycle, each
    // recalculating. False when a field refused its value (nothing else is changed then).
    bool UseSection(int16_t material, const SectionSize& size);
    void mnusetup_Click();
    void mmuUpdate_Click();
    void mmuTheory_Click();
    void mnuabout_Click();

    // ---- the window's own handlers (main_window_events.cpp) ---------------------
    void cboMat_Click();
    void cboMatTop_Click();
    void cboMatBottom_Click();
    void Opt_rect_Click();
    void Opt_circle_Click();
    void Check_vipping_Click();
    // The loads frame's choice: 0 the typed design loads, 1 the load cases.
    void Opt_loads_Click(int index);
    void mnuexit_Click();

    // The controls that follow the section type: the sketch and the b < h note of a
    // rectangle, and which of the size fields can be edited.
    void showSectionControls(bool rectangle);
    // The controls of the lateral torsional buckling check beside its check box.
    void setLtbControlsVisible(bool visible);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether the key is the shortcut of one of the window's enabled commands and no key
    // of editing a text.
    bool isWindowCommandKey(const QKeyEvent* key) const;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void wireControls();
    void attachFieldCycles();
    void applyDesignedGeometry();

    // Publishing pieces of Recalculate().
    void publishResults();
    // Writes the value labels of the result table's steps first..last.
    void publishValues(int firstStep, int lastStep);
    void publishStale();
    void setStale(bool stale);
    void drawBucklingButtons();
    void publishLtbState();
    void publishFireStatus();
    // The loads frame: the choice, the three load fields (read-only with load cases,
    // showing the governing combination) and the note that names it.
    void publishLoadControls();
    void showLoadCaseNote();

    // Runs the LostFocus work of the window's field that holds the focus, for the
    // commands that a menu starts (a menu takes no focus, so the field was not left);
    // false when that field refused its text or another field holds a refused one.
    bool commitPendingEdit();
    // commitPendingEdit() for a command that uses the project (a dialog, print, undo):
    // when a field holds a refused value, the command stops, the focus goes to that
    // field and a message says why (unless the field's own message was just shown).
    bool readyForCommand();
    // A field refused its text: the results no longer belong to what the window
    // shows, and say so until the field is mended (main_window_focus.cpp).
    void holdForRefusedField();

    // The title: titlePrefix, the text of SetTitle and " *" while there are unsaved changes.
    void updateTitle();
    void updateHistoryActions();
    // Puts a step of the history into the state and the window, and recalculates.
    struct HistoryStep;
    void restoreStep(const HistoryStep& step);
    // Runs a modal dialog as one step of the history.
    void runAsOneStep(const std::function<void()>& command);
    // The project saved now: the unmodified state from here on.
    void markSaved();

    DesignState& state_;
    QScrollArea* scroll_ = nullptr;
    QWidget* client_ = nullptr;
    FieldCycle* cycle_ = nullptr;
    bool stale_ = false;
    int recalculations_ = 0;
    bool firstActivation_ = true;
    bool reactivateAfterForm_ = false;

    // History: the project after each accepted change, and the bytes it would be saved
    // as (the file's own layout, so that whatever a file holds counts as a change).
    // A step holds the load cases beside the project as well, so that the history
    // follows them whatever the project file keeps of them.
    struct HistoryStep {
        ProjectFile file;
        LoadCaseInputs loadCases;
    };
    std::vector<HistoryStep> undo_, redo_;
    HistoryStep current_;
    std::string currentBytes_, savedBytes_;
    int quietHistory_ = 0;      // > 0 while a step is being made (a dialog, a restore)
    int recalcDepth_ = 0;       // nested recalculations count as one change
    QString titleText_;         // the text after titlePrefix
    QLabel* status_ = nullptr;  // the status line
    StatusKind statusKind_ = StatusKind::None;
    QString statusArgument_;
    // Shows the status text elided to the room that the menus leave.
    void fitStatus();

    // Controls used often by the handlers and the publishing.
    QLineEdit* txtprosjekt_ = nullptr;
    QLineEdit* txtid_ = nullptr;
    QComboBox* cboMat_ = nullptr;
    QComboBox* cboMatTop_ = nullptr;
    QComboBox* cboMatBottom_ = nullptr;
    QRadioButton* optRect_ = nullptr;
    QRadioButton* optCircle_ = nullptr;
    QCheckBox* checkVipping_ = nullptr;
    QPushButton* cmdKnekkY_ = nullptr;
    QPushButton* cmdKnekkZ_ = nullptr;
    QPushButton* cmdInputVipp_ = nullptr;
    QLabel* lblNovipping_ = nullptr;
    QLabel* lblLeff1_ = nullptr;
    QLabel* lblLeff2_ = nullptr;
    QLabel* lblBH_ = nullptr;
    SvgPicture* picProfFirk_ = nullptr;
    SvgPicture* picProfTube_ = nullptr;
    PictureBox* picDim_ = nullptr;
    PictureBox* picKcy_ = nullptr;
    PictureBox* picKcz_ = nullptr;
    PictureBox* picVipping_ = nullptr;
    PictureBox* picMainVip_ = nullptr;
    PictureBox* picCodesjekk_ = nullptr;
    QLabel* lblFireStatus_ = nullptr;
    QLabel* lblVerdict_ = nullptr;
    mutable QHash<QString, QPointer<QObject>> foundControls_;  // control()'s
    std::array<QRadioButton*, 2> optLoads_{};
    QLabel* lblLoadCaseNote_ = nullptr;
    QString loadCaseNote_;         // the note in full (the label shows it elided)
    bool loadCasesShown_ = false;  // the load fields show a combination
    QList<QLabel*> valueLabels_;
    // The rows of the result table, each with its label (bound at construction).
    std::vector<BoundResult> results_;
};

// Puts a read project into the state and the window (the controls that the next
// recalculation does not write); sets loadingFlag, which the caller's recalculation
// clears.
void ApplyProjectRecord(MainWindow& w, const ProjectFile& file);

}  // namespace stavrex
