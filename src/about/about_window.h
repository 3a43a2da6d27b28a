#pragma once
// frmAbout: the product name, its one-line description, the version and the
// maker's notice, with links to the maker's web page and mail address. A click on
// the name, the description, the version or the small picture closes it.
#include <QDialog>
#include <QString>

#include "calc/design_state.h"
#include "drawing/surface.h"
#include "platform/branding.h"

class QLabel;

namespace stavrex {

// The maker's lines shown in the window: the notice, the web address (scheme
// included) and the bare mail address, to which the link adds "mailto:".
using AboutBranding = Branding;

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    // `titleColour` is the colour of the product name and of the two links.
    FrmAbout(const DesignState& state, AboutBranding branding, ColourValue titleColour, QWidget* parent = nullptr);

    void ab5_Click();  // the web address
    void ab6_Click();  // the mail address

    bool ab5Underlined() const;
    bool ab6Underlined() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setUnderline(QLabel* label, bool on);
    void openLink(const QString& target);

    AboutBranding branding_;
    QLabel* ab1_ = nullptr;
    QLabel* ab2_ = nullptr;
    QLabel* ab3_ = nullptr;
    QLabel* ab4_ = nullptr;
    QLabel* ab5_ = nullptr;
    QLabel* ab6_ = nullptr;
    QLabel* picture1_ = nullptr;
    QLabel* picture5_ = nullptr;
};

}  // namespace stavrex
