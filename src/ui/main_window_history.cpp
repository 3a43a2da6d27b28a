// frmMain: unsaved changes, New project, and the undo and redo of accepted changes.
//
// The history holds the project as it stood after each accepted change (a field, a
// list, an option, a project text, a whole dialog). A change is taken when the
// project as it would be saved differs from the last step, so a recalculation that
// changed nothing adds no step and undoing back to what was saved clears the mark
// of unsaved changes. Opening or creating a project clears the history.
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

#include "platform/platform.h"
#include "ui/captions.h"
#include "ui/main_window.h"

namespace stavrex {

namespace {

bool norwegian(const DesignState& s) { return s.language == "Nor"; }

// The load cases as bytes, field by field, for telling one step from the next.
std::string loadCaseBytes(const LoadCaseInputs& lc) {
    std::string out;
    auto put = [&out](const auto& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(lc.useLoadCases);
    put(lc.count);
    for (const LoadCase& c : lc.rows) {
        out += c.name.str();
        out += '\0';
        put(c.kind);
        put(c.N);
        put(c.My);
        put(c.Mz);
        put(c.psi0);
        put(c.psi1);
        put(c.psi2);
        put(c.loadDurationClass);
        put(c.Vy);
        put(c.Vz);
    }
    put(lc.factors.gammaGsup);
    put(lc.factors.gammaGinf);
    put(lc.factors.gammaQ);
    put(lc.factors.xi);
    put(lc.factors.rule);
    put(lc.psi1Fire);
    put(lc.designN);
    put(lc.designMy);
    put(lc.designMz);
    put(lc.designClass);
    put(lc.designVy);
    put(lc.designVz);
    return out;
}

std::string bytesOf(const ProjectFile& f, const LoadCaseInputs& lc) { return EncodeProjectFile(f) + loadCaseBytes(lc); }

// The name the question uses: the file's name, or the placeholder of a new project.
QString projectTitle(const DesignState& s) {
    const QFileInfo file(QString::fromStdString(s.fileName));
    // A project never saved: the placeholder of the language in force.
    if (!file.isAbsolute()) return uiText("frmMain.new_file", norwegian(s));
    return file.fileName();
}

}  // namespace

bool MainWindow::isModified() const { return currentBytes_ != savedBytes_; }

void MainWindow::noteChange() {
    if (quietHistory_ > 0 || recalcDepth_ > 0 || state_.loadingFlag != kFalse) return;
    HistoryStep now{ProjectFromState(state_), state_.loadCases};
    std::string bytes = bytesOf(now.file, now.loadCases);
    if (bytes == currentBytes_) return;
    undo_.push_back(std::move(current_));
    redo_.clear();
    current_ = std::move(now);
    currentBytes_ = std::move(bytes);
    updateTitle();
    updateHistoryActions();
}

void MainWindow::ClearHistory() {
    undo_.clear();
    redo_.clear();
    current_ = HistoryStep{ProjectFromState(state_), state_.loadCases};
    currentBytes_ = bytesOf(current_.file, current_.loadCases);
    savedBytes_ = currentBytes_;
    updateTitle();
    updateHistoryActions();
}

void MainWindow::markSaved() {
    noteChange();
    savedBytes_ = currentBytes_;
    updateTitle();
}

void MainWindow::updateTitle() {
    // A project never saved is named by the language in force, whatever it was made in.
    const bool saved = QFileInfo(QString::fromStdString(state_.fileName)).isAbsolute();
    const QString text = saved ? titleText_ : uiText("frmMain.new_file_2", norwegian(state_));
    setWindowTitle(QString::fromStdString(state_.titlePrefix) + text +
                   (isModified() ? QStringLiteral(" *") : QString()));
}

void MainWindow::updateHistoryActions() {
    if (auto* a = control<QAction>(QStringLiteral("mnuundo"))) a->setEnabled(canUndo());
    if (auto* a = control<QAction>(QStringLiteral("mnuredo"))) a->setEnabled(canRedo());
}

void MainWindow::runAsOneStep(const std::function<void()>& command) {
    // The dialog starts from the values the window shows: the one being typed is
    // taken first, and a refused one stops it.
    if (!readyForCommand()) return;
    ++quietHistory_;
    command();
    --quietHistory_;
    noteChange();
}

bool MainWindow::maybeSaveChanges() {
    // A value typed but not yet taken is a change too; one the field refuses never
    // reaches the project (its message has been shown).
    // A field that holds a refused value holds what the user typed, too.
    const bool held = !commitPendingEdit();
    noteChange();
    if (!isModified() && !held) return true;
    const bool nor = norwegian(state_);
    SaveChangesQuestion q;
    q.text = uiText("frmMain.save_changes_to_1", nor).arg(projectTitle(state_));
    q.save = uiText("frmMain.save", nor);
    q.discard = uiText("frmMain.don_t_save", nor);
    q.cancel = uiText("frmMain.cancel", nor);
    switch (platform().askSaveChanges(q)) {
    case SaveChangesAnswer::Save: return SaveCommand(false);
    case SaveChangesAnswer::Discard: return true;
    case SaveChangesAnswer::Cancel: break;
    }
    return false;
}

void MainWindow::NewProject() {
    if (!maybeSaveChanges()) return;
    state_.loadingFlag = kTrue;
    // A fresh project: Mz, which the default project leaves as it is, starts at 0; no
    // fire design and no load cases carry over from the project before; the factors on
    // actions are those of the second setup file.
    state_.Mz = 0;
    state_.fire = FireInputs{};
    state_.loadCases = LoadCaseInputs{};
    state_.loadCases.factors = state_.setupRec.actions;
    state_.combinations.reset();
    SetDefaultProject();
    setLtbControlsVisible(true);
    // SetDefaultProject shows the fields; the project texts are the recalculation's.
    control<QLineEdit>(QStringLiteral("txtprosjekt"))->setText(QString::fromStdString(state_.projectName));
    control<QLineEdit>(QStringLiteral("txtid"))->setText(QString::fromStdString(state_.columnId));
    SetTitle(uiText("frmMain.new_file_2", norwegian(state_)));
    Recalculate();
    state_.loadingFlag = kFalse;
    ClearHistory();
    showStatus(StatusKind::NewProject);
}

void MainWindow::restoreStep(const HistoryStep& step) {
    ++quietHistory_;
    ApplyProjectRecord(*this, step.file);
    state_.loadCases = step.loadCases;
    Recalculate();
    state_.loadingFlag = kFalse;
    --quietHistory_;
    current_ = step;
    currentBytes_ = bytesOf(current_.file, current_.loadCases);
    updateTitle();
    updateHistoryActions();
}

void MainWindow::Undo() {
    if (!readyForCommand()) return;
    noteChange();
    if (undo_.empty()) return;
    HistoryStep step = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(current_);
    restoreStep(step);
}

void MainWindow::Redo() {
    if (!readyForCommand()) return;
    noteChange();
    if (redo_.empty()) return;
    HistoryStep step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(current_);
    restoreStep(step);
}

void MainWindow::showStatus(StatusKind kind, const QString& argument) {
    statusKind_ = kind;
    statusArgument_ = argument;
    fitStatus();
}

QString MainWindow::statusText() const {
    const bool nor = norwegian(state_);
    switch (statusKind_) {
    case StatusKind::None: return {};
    case StatusKind::NewProject: return uiText("frmMain.new_project", nor);
    case StatusKind::Opened: return uiText("frmMain.opened_1", nor).arg(statusArgument_);
    case StatusKind::Saved: return uiText("frmMain.saved_to_1", nor).arg(statusArgument_);
    case StatusKind::Printed: return uiText("frmMain.the_report_was_sent_to", nor).arg(statusArgument_);
    case StatusKind::PdfWritten: return uiText("frmMain.pdf_written_to_1", nor).arg(statusArgument_);
    }
    return {};
}

void MainWindow::fitStatus() {
    if (!status_) return;
    const QString text = statusText();
    QMenuBar* bar = menuBar();
    // The room right of the last menu: the bar's width less what its items take.
    QStyleOptionMenuItem option;
    option.initFrom(bar);
    const int spacing = bar->style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar);
    const int margin = bar->style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar) +
                       bar->style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar);
    int items = 2 * margin;
    for (QAction* a : bar->actions()) {
        if (!a->isVisible()) continue;
        const QSize textSize = bar->fontMetrics().size(Qt::TextShowMnemonic, a->text());
        items += bar->style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, textSize, bar).width() + spacing;
    }
    const QMargins m = status_->contentsMargins();
    const int room = std::max(0, bar->width() - items - 16);
    const int textRoom = std::max(0, room - m.left() - m.right());
    const QString shown = status_->fontMetrics().elidedText(text, Qt::ElideMiddle, textRoom);
    status_->setText(shown);
    status_->setToolTip(shown == text ? QString() : text);
    const int width = std::min(room, status_->fontMetrics().horizontalAdvance(shown) + m.left() + m.right() + 2);
    if (status_->width() == width && status_->minimumWidth() == width) return;
    status_->setFixedWidth(width);
    // The bar places its corner widget when it lays out its items: set it again so it does.
    bar->setCornerWidget(status_, Qt::TopRightCorner);
}

void MainWindow::refreshLanguageTexts() {
    fitStatus();
    updateTitle();
    // What the shear forces are, in the language in force.
    const bool nor = norwegian(state_);
    control<QLineEdit>(QStringLiteral("Txt_Vy"))->setToolTip(uiText("frmMain.design_shear_force_along_b", nor));
    control<QLineEdit>(QStringLiteral("Txt_Vz"))->setToolTip(uiText("frmMain.design_shear_force_along_h", nor));
}

}  // namespace stavrex
