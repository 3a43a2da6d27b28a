#pragma once
// frmSetup: the partial factors gamma M of the four material families and the
// language, and the partial factors on actions with the expression of the load
// combinations (EN 1990 Table A1.2(B)). The fields write the factors in force at once;
// the language buttons switch the captions at once; Cmd_save writes the two setup
// files, Cmd_ok applies and closes, and writes the second setup file (factors on
// actions, beside the first) when they were changed in the dialog. The code set
// (Fra_code_set): Cbo_code_set chooses a set by name and puts its values in force, a star
// marking the chosen set once a value differs from it; Cmd_code_set_save saves the values
// in force as a set of the user's own (the data folder's codes/), Cmd_code_set_open takes a
// set file from elsewhere, Cmd_code_set_delete deletes a set of the user's own.
#include <functional>
#include <vector>

#include <QDialog>
#include <QString>

#include "calc/combinations.h"
#include "files/code_set_folder.h"
#include "ui/dialog_context.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stavrex {

class FieldCycle;

class FrmSetup : public QDialog {
    Q_OBJECT
public:
    // `setupFilePath` is the setup file that Cmd_save writes; `writeMainCaptions`
    // writes the main window's captions in the language then in force.
    FrmSetup(const DialogContext& context, QString setupFilePath, std::function<void()> writeMainCaptions,
             QWidget* parent = nullptr);
    ~FrmSetup() override;

    // The captions of the dialog: English when language is exactly "Eng",
    // Norwegian otherwise.
    void WritefrmLanguage();
    // Each factor into its field with the pattern "0.00", the expression into its buttons.
    void WritefrmInput();

    void Cmd_eng_Click();
    void Cmd_nor_Click();
    void Cmd_ok_Click();
    // Collects and writes the setup file; true when it was written. A failure is
    // reported in the current language with the file and the reason, and the
    // dialog stays open.
    bool Cmd_save_Click();

    // The second setup file, beside the first: Stavrexactions.csv.
    QString actionsFilePath() const;
    // The folder of the user's own code sets: codes/ beside the setup file.
    QString codeSetFolder() const;

    // The sets on offer (the shipped one, the user's own, and one opened from elsewhere or
    // brought by the project), as Cbo_code_set lists them.
    const std::vector<CodeSetEntry>& offeredCodeSets() const { return offered_; }
    void Cbo_code_set_Click(int index);
    // Asks for a name (and a note) and writes the values in force as a set of that name;
    // true when it was written and became the chosen set.
    bool Cmd_code_set_save_Click();
    bool Cmd_code_set_open_Click();
    bool Cmd_code_set_delete_Click();
    // Fills Cbo_code_set from offered_ and marks the chosen set ("name *" when modified).
    void showCodeSets();

    FieldCycle& fieldCycle() { return *cycle_; }
    const QString& setupFilePath() const { return setupFilePath_; }

private:
    DialogContext context_;
    QString setupFilePath_;
    std::function<void()> writeMainCaptions_;
    FieldCycle* cycle_ = nullptr;
    QGroupBox* fraSetAnnex_ = nullptr;
    QGroupBox* fraLanguage_ = nullptr;
    QGroupBox* fraPartFac_ = nullptr;
    QPushButton* cmdEng_ = nullptr;
    QPushButton* cmdNor_ = nullptr;
    QLabel* lblTimb_ = nullptr;
    QLabel* lblLam_ = nullptr;
    QLabel* lblKerto_ = nullptr;
    QLabel* lblKbjelke_ = nullptr;
    QLineEdit* txtTimb_ = nullptr;
    QLineEdit* txtLam_ = nullptr;
    QLineEdit* txtKerto_ = nullptr;
    QLineEdit* txtKbjelke_ = nullptr;
    QGroupBox* fraActions_ = nullptr;
    QLabel* lblGsup_ = nullptr;
    QLabel* lblGinf_ = nullptr;
    QLabel* lblQ_ = nullptr;
    QLabel* lblXi_ = nullptr;
    QLineEdit* txtGsup_ = nullptr;
    QLineEdit* txtGinf_ = nullptr;
    QLineEdit* txtQ_ = nullptr;
    QLineEdit* txtXi_ = nullptr;
    QRadioButton* opt610_ = nullptr;
    QRadioButton* opt610ab_ = nullptr;
    ActionFactors actionsAtOpen_;  // to tell whether Cmd_ok must write the second file
    // Writes the second setup file; a failure is said with the text of row `failureKey`.
    bool writeActionsFile(const char* failureKey);
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QGroupBox* fraCodeSet_ = nullptr;
    QComboBox* cboCodeSet_ = nullptr;
    QPushButton* cmdCodeSetSave_ = nullptr;
    QPushButton* cmdCodeSetOpen_ = nullptr;
    QPushButton* cmdCodeSetDelete_ = nullptr;
    QLabel* lblGammaD_ = nullptr;
    QLineEdit* txtGammaD_ = nullptr;
    QLabel* lblGamma3_ = nullptr;
    QLineEdit* txtGamma3_ = nullptr;
    QLabel* lblCodeSetNote_ = nullptr;
    std::vector<CodeSetEntry> offered_;
    bool fillingCodeSets_ = false;
    void readCodeSets();
    void recalculateAndMark();
    // The text of row `key` of the table of texts: English when the language is "Eng".
    QString say(const char* key) const;
};

}  // namespace stavrex
