// Every text of the windows and of the report in Norwegian mode, walked for the English
// words that were left there: a caption row missing in one language, a text set once at
// start-up in one language, a report label without its Norwegian twin.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QProcess>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "calc/load_cases.h"
#include "dialog_helpers.h"
#include "main_window_fixture.h"
#include "report/report_job.h"
#include "ui/captions.h"
#include "ui/frm_class.h"
#include "ui/frm_fire.h"
#include "ui/frm_knekk.h"
#include "ui/frm_load_cases.h"
#include "ui/frm_setup.h"
#include "ui/frm_vipping_input.h"
#include "ui/main_window.h"

namespace stavrex {
namespace {

// English words that a Norwegian window or report must not show (whole words, in any
// case); the symbols, clause numbers and names of the standard (Uf, EC5, psi, Kerto)
// are the same in both languages.
const QStringList kEnglishWords = {
    "File",    "Setup",    "Exit",     "Input",   "Update",  "Information",    "Manual", "New",     "project",
    "Open",    "Save",     "Cancel",   "Print",   "About",   "Edit",           "Undo",   "Redo",    "Fire",
    "Load",    "loads",    "cases",    "Find",    "section", "axis",           "Pinned", "snow",    "wind",
    "Version", "warranty", "check",    "every",   "result",  "Identifikation", "Top",    "Area",    "column",
    "Column",  "strength", "Design",   "Results", "Yes",     "Buckling",       "length", "factors", "Classes",
    "Service", "class",    "duration",
};

// The English words in one text.
QStringList englishIn(const QString& text) {
    QStringList found;
    for (const QString& w : kEnglishWords) {
        const QRegularExpression word(QStringLiteral("(?<![\\p{L}])%1(?![\\p{L}])").arg(QRegularExpression::escape(w)),
                                      QRegularExpression::CaseInsensitiveOption);
        if (word.match(text).hasMatch()) found << w;
    }
    return found;
}

// Every caption of a widget tree: titles, labels, buttons, actions and menus.
QStringList textsOf(QWidget& root) {
    QStringList texts{root.windowTitle()};
    for (QGroupBox* g : root.findChildren<QGroupBox*>()) texts << g->title();
    for (QLabel* l : root.findChildren<QLabel*>()) texts << l->text();
    for (QAbstractButton* b : root.findChildren<QAbstractButton*>()) texts << b->text();
    for (QMenu* m : root.findChildren<QMenu*>()) texts << m->title();
    for (QAction* a : root.findChildren<QAction*>())
        if (!a->objectName().startsWith(QLatin1String("mnurecentfile_"))) texts << a->text();  // paths are no words
    return texts;
}

class NorwegianWords : public MainWindowFixture {};

TEST_F(NorwegianWords, NoEnglishWordInTheWindowsNorInTheReport) {
    writeSetupLanguage(QStringLiteral("Nor"));
    startAndShow();
    // Load cases of every kind of name and fire design, so that the report has its three pages.
    LoadCaseInputs& lc = state().loadCases;
    window().control<QAbstractButton>(QStringLiteral("Opt_loads_1"))->click();
    {
        // A row of a kind that the checker names in English is named in Norwegian here.
        FrmLoadCases d(DialogContext{state(), [this] { window().Recalculate(); }, &window()}, &window());
        d.show();
        for (int k = 0; k < 3; ++k) child<QAbstractButton>(d, "Cmd_lc_add")->click();
        // As the user chooses them (the list's activated signal).
        for (const auto& [name, kind] :
             {std::pair{"Cbo_lc_kind_1", ActionKind::Snow}, std::pair{"Cbo_lc_kind_2", ActionKind::Wind}}) {
            QComboBox* list = child<QComboBox>(d, name);
            list->setCurrentIndex(static_cast<int>(kind));
            emit list->activated(static_cast<int>(kind));
        }
        EXPECT_EQ(child<QLineEdit>(d, "Txt_lc_name_1")->text(), QString::fromUtf8("snø"));
        EXPECT_EQ(child<QLineEdit>(d, "Txt_lc_name_2")->text(), QStringLiteral("vind"));
    }
    lc.count = 3;
    lc.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 20, 0.5f, 0);
    lc.rows[1] = makeLoadCase(ActionKind::Snow, "snø", 10, 0, 0);
    lc.rows[2] = makeLoadCase(ActionKind::Wind, "vind", 2, 1.5f, 0.3f);
    state().fire.fireOn = kTrue;
    window().Recalculate();
    QApplication::processEvents();

    const DialogContext context{state(), [this] { window().Recalculate(); }, &window()};
    struct Shown {
        const char* name;
        QStringList texts;
    };
    std::vector<Shown> shown;
    shown.push_back({"frmMain", textsOf(window())});
    {
        FrmClass d(context, &window());
        shown.push_back({"frmClass", textsOf(d)});
    }
    for (BucklingAxis axis : {BucklingAxis::Y, BucklingAxis::Z}) {
        FrmColWoodKnekk d(axis, context, &window());
        shown.push_back({"frmKnekk", textsOf(d)});
    }
    {
        FrmColWoodVippingInput d(context, &window());
        shown.push_back({"Frm_col_wood_vipping_input", textsOf(d)});
    }
    {
        FrmSetup d(
            context, folders().dataFolder + QStringLiteral("Stavrexsetup.csv"), [] {}, &window());
        shown.push_back({"frmSetup", textsOf(d)});
    }
    {
        FrmFire d(context, &window());
        shown.push_back({"frmFire", textsOf(d)});
    }
    {
        FrmLoadCases d(context, &window());
        shown.push_back({"frmLoadCases", textsOf(d)});
    }
    for (const Shown& s : shown)
        for (const QString& t : s.texts)
            EXPECT_TRUE(englishIn(t).isEmpty())
                << s.name << ": \"" << t.toStdString() << "\" has " << englishIn(t).join(", ").toStdString();

    // The report, as its PDF's text.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("rapport.pdf");
    const ReportContext ctx =
        MakeReportContext(QDateTime(QDate(2026, 12, 31), QTime(12, 0)), ',', makerNotice(true).toStdString());
    const ReportOutcome out = ExportReportPdf(pdf, state(), ctx);
    ASSERT_TRUE(out.ok) << out.error;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split('\n');
    ASSERT_GT(lines.size(), 100);
    for (const QString& line : lines)
        EXPECT_TRUE(englishIn(line).isEmpty())
            << "report: \"" << line.toStdString() << "\" has " << englishIn(line).join(", ").toStdString();
}

}  // namespace
}  // namespace stavrex
