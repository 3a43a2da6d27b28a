#pragma once
// frmSetup: the partial factors gamma M of the four material families and the
// language. The fields write the factors in force at once; the language buttons
// switch the captions at once; Cmd_save writes the setup file, Cmd_ok applies and
// closes.
#include <functional>

#include <QDialog>
#include <QString>

#include "ui/dialog_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stavrex {

class FieldCycle;

class FrmSetup : public QDialog {
    Q_OBJECT
public:
    // `setupFilePath` is the setup file that Cmd_save writes; `writeMainCaptions`
    // writes the main window's captions in the language then in force.
    FrmSetup(const DialogContext& context, QString setupFilePath, std::function<void()> writeMainCaptions,
             QWidget* parent = nullptr);

    // The captions of the dialog: English when language is exactly "Eng",
    // Norwegian otherwise.
    void WritefrmLanguage();
    // Each factor into its field with the pattern "0.00".
    void WritefrmInput();

    void Cmd_eng_Click();
    void Cmd_nor_Click();
    void Cmd_ok_Click();
    // Collects and writes the setup file; true when it was written. A failure is
    // reported in the current language with the file and the reason, and the
    // dialog stays open.
    bool Cmd_save_Click();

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
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
};

}  // namespace stavrex
