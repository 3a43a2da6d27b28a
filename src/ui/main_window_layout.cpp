// frmMain: the material lists (WritefrmCboMat) and the proportional placement of
// the controls (WritefrmInput1).
#include <QComboBox>
#include <QHash>
#include <QMenuBar>
#include <QScrollArea>
#include <QSet>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "ui/main_layout.h"
#include "ui/dialog_context.h"
#include "ui/main_window.h"
#include "ui/tab_order.h"

namespace stavrex {

namespace {

// Fills one list with the Ids of materials 0..matLast, in table order, without
// raising its Click (the list is empty afterwards only when the table is).
void fillList(QComboBox* list, const DesignState& s) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (int i = 0; i <= s.matLast && i < kMaterialSlots; ++i)
        list->addItem(QString::fromStdString(s.materials[static_cast<std::size_t>(i)].Id));
    list->setCurrentIndex(-1);
}

// The list index for a stored material index: the index itself while it names a
// row of the table; a table with fewer rows selects its last row.
int16_t listIndexFor(int16_t stored, const DesignState& s) {
    if (s.matLast < 0) return -1;
    if (stored < 0) return 0;
    return stored > s.matLast ? s.matLast : stored;
}

}  // namespace

void MainWindow::WritefrmCboMat() {
    fillList(cboMat_, state_);
    fillList(cboMatTop_, state_);
    fillList(cboMatBottom_, state_);

    const int16_t col = listIndexFor(state_.matCol, state_);
    const int16_t top = listIndexFor(state_.matTop, state_);
    const int16_t bottom = listIndexFor(state_.matBottom, state_);
    {
        // Selecting the lists raises their Click like a user's choice; cboMat's does
        // nothing while loadingFlag is set, cboMatTop's and cboMatBottom's store the
        // same index again and recalculate. While the window is being filled
        // (loadingFlag set) the caller's own recalculation follows, and one run here
        // would clear loadingFlag before the filling is done; so the indexes are
        // stored here and the driver runs only outside a load.
        const QSignalBlocker q1(cboMat_);
        const QSignalBlocker q2(cboMatTop_);
        const QSignalBlocker q3(cboMatBottom_);
        cboMat_->setCurrentIndex(col);
        cboMatTop_->setCurrentIndex(top);
        cboMatBottom_->setCurrentIndex(bottom);
    }
    if (col >= 0) state_.matCol = col;
    if (top >= 0) state_.matTop = top;
    if (bottom >= 0) state_.matBottom = bottom;
    if (!state_.loadingFlag && state_.matLast >= 0) {
        cboMat_Click();
        cboMatTop_Click();
        cboMatBottom_Click();
    }
}

namespace {

// Puts every control of `layout` where it says, converted to pixels with the
// screen's dots per inch. Controls are found by objectName.
void place(QWidget* root, const MainLayout& layout, double dpiX, double dpiY) {
    // The widgets by name, found in one walk (a name that more than one widget has
    // is looked up as before, for the one findChild gives).
    QHash<QString, QWidget*> named;
    QSet<QString> shared;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty()) continue;
        if (named.contains(name)) shared.insert(name);
        named.insert(name, w);
    }
    for (const LayoutItem& item : layout.items()) {
        const QString name = QString::fromStdString(item.name);
        QWidget* w = shared.contains(name) ? root->findChild<QWidget*>(name) : named.value(name);
        if (!w) continue;
        const PixelRect r = toPixels(item.rect, dpiX, dpiY);
        w->setGeometry(r.left, r.top, r.width, r.height);
    }
}

}  // namespace

QSize DesignedWindowSize() {
    constexpr double kDesignedWidthPx = 1024.0;
    constexpr double kDesignedHeightPx = 0.96 * 768.0;  // 737.28
    return QSize(static_cast<int>(std::lround(kDesignedWidthPx * platform().dpiX() / 96.0)),
                 static_cast<int>(std::lround(kDesignedHeightPx * platform().dpiY() / 96.0)));
}

void MainWindow::WritefrmInput1() {
    // The form's client area, below the menu bar, at the window's current size; at
    // least that of the designed window, so that nothing is squeezed on a small screen
    // (the scroll area then shows part of the form).
    const double dpiX = platform().dpiX();
    const double dpiY = platform().dpiY();
    const QSize designed = DesignedWindowSize();
    const int menu = menuBar()->sizeHint().height();
    const int clientWidth = std::max(width(), designed.width());
    const int clientHeight = std::max(height(), designed.height()) - menu;
    client_->resize(clientWidth, clientHeight);
    place(this, layoutMainWindow(pixelsToTwips(clientWidth, dpiX), pixelsToTwips(clientHeight, dpiY)), dpiX, dpiY);
    showLoadCaseNote();
    // Tab goes through the controls in the order they stand in.
    setTabOrderAsOnScreen(client_);
}

void MainWindow::applyDesignedGeometry() {
    const double dpiX = platform().dpiX();
    const double dpiY = platform().dpiY();
    client_->resize(static_cast<int>(std::lround(twipsToPixels(kDesignedClientWidth, dpiX))),
                    static_cast<int>(std::lround(twipsToPixels(kDesignedClientHeight, dpiY))));
    place(this, designedMainLayout(), dpiX, dpiY);
}

}  // namespace stavrex
