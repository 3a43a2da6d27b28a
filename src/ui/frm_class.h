#pragma once
// frmClass: the load-duration class, the service class and the system strength
// factor ksys. Every choice is stored at once and recalculated, so the main window
// behind the dialog follows each click; Cmd_ok only closes it.
#include <array>

#include <QDialog>

#include "calc/inputs.h"
#include "ui/dialog_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stavrex {

class FieldCycle;

class FrmClass : public QDialog {
    Q_OBJECT
public:
    explicit FrmClass(const DialogContext& context, QWidget* parent = nullptr);

    // The language-dependent captions (window title, frames, the five load-duration
    // options): Norwegian when `norwegian`, English otherwise.
    void WriteCaptions(bool norwegian);

    // Event handlers, also called by tests.
    void Opt_Lastvarighet_Click(int index);
    void Opt_klimaklasse_Click(int index);
    void Cmd_lastvar_Click();
    void Cmd_klima_Click();
    void Cmd_ok_Click();

    FieldCycle& fieldCycle() { return *cycle_; }

    // The placement on Load, relative to the main window: 0.30 x 0.32 of its size,
    // 0.01 of its height below its top, centred on it.
    static QRect loadGeometry(const QRect& mainWindow);

protected:
    void showEvent(QShowEvent* event) override;  // Activate: layout, then the state

private:
    void layOut();
    void showState();

    DialogContext context_;
    FieldCycle* cycle_ = nullptr;
    QGroupBox* fraLastvar_ = nullptr;
    QGroupBox* fraKlima_ = nullptr;
    QGroupBox* fraKsy_ = nullptr;
    std::array<QRadioButton*, kLoadDurationClasses> optLastvar_{};
    std::array<QRadioButton*, kServiceClasses> optKlima_{};
    QPushButton* cmdLastvar_ = nullptr;
    QPushButton* cmdKlima_ = nullptr;
    QLabel* label1_ = nullptr;
    QLineEdit* txtKsy_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
};

}  // namespace stavrex
