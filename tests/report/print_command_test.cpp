// The print and Export PDF commands of the main window, with a scripted platform:
// cancel, failure and stale results each return to the running window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>

#include "platform/scripted_platform.h"
#include "ui/main_window.h"
#include "ui/startup.h"

#include "report_fixture.h"

namespace stavrex {
namespace {

// A printer dialog that, when accepted, sends the job to a PDF file, so that the
// page can be read back without a printer.
class PrintToFilePlatform : public ScriptedPlatform {
public:
    QString target;
    bool printDialog(QPrinter& printer) override {
        const bool accepted = ScriptedPlatform::printDialog(printer);
        if (accepted) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target);
        }
        return accepted;
    }
};

using test::pdfText;

int countRequests(const ScriptedPlatform& p, RequestKind kind) {
    int n = 0;
    for (const RecordedRequest& r : p.requests()) n += r.kind == kind ? 1 : 0;
    return n;
}

class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        platform_.setDecimalSeparator('.');
        Folders folders;
        folders.appFolder = QString::fromLocal8Bit(qgetenv("STAVREX_BIN_DIR"));
        folders.shareFolder = QDir::cleanPath(QString::fromLocal8Bit(qgetenv("STAVREX_BUILD_SHARE"))) + '/';
        folders.helpFolder = folders.shareFolder;
        folders.dataFolder = dir_.path() + "/data/";
        window_ = std::make_unique<MainWindow>(state_);
        ASSERT_TRUE(RunStartup(*window_, folders));
        ASSERT_TRUE(state_.lastRecalc.ok());
        platform_.clearRecords();
    }

    void expectStillRunning() {
        EXPECT_TRUE(window_->isVisible());
        EXPECT_FALSE(QCoreApplication::closingDown());
    }

    QString path(const char* name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    PrintToFilePlatform platform_;
    ScopedPlatform use_{platform_};
    DesignState state_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(PrintCommandTest, CancelledPrinterDialogReturnsToTheWindow) {
    // Through the menu item, as the user starts it.
    auto* print = window_->findChild<QAction*>("mnuutskrift");
    ASSERT_NE(print, nullptr);
    platform_.queuePrintAnswer(false);
    print->trigger();
    EXPECT_EQ(countRequests(platform_, RequestKind::Print), 1);
    ASSERT_EQ(platform_.messages().size(), 1u);
    EXPECT_EQ(platform_.messages()[0].text, "User pressed the Cancel button");
    EXPECT_EQ(platform_.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(platform_.messages()[0].title.isEmpty());
    // In Norwegian, in Norwegian.
    state_.language = "Nor";
    platform_.queuePrintAnswer(false);
    print->trigger();
    ASSERT_EQ(platform_.messages().size(), 2u);
    EXPECT_EQ(platform_.messages()[1].text, "Brukeren trykket på Avbryt");
    expectStillRunning();
}

TEST_F(PrintCommandTest, AcceptedDialogPrintsTheReportPage) {
    platform_.target = path("printed.pdf");
    platform_.queuePrintAnswer(true);
    window_->PrintCommand();
    EXPECT_TRUE(platform_.messages().empty());
    const QString text = pdfText(platform_.target);
    EXPECT_EQ(text.count(QChar('\f')), 1);
    EXPECT_TRUE(text.contains("EC5, Eq.6.23")) << text.toStdString();
    expectStillRunning();
}

TEST_F(PrintCommandTest, PrinterFailureSaysWhyAndReturns) {
    platform_.target = path("no/such/folder/printed.pdf");
    platform_.queuePrintAnswer(true);
    window_->PrintCommand();
    ASSERT_EQ(platform_.messages().size(), 1u);
    EXPECT_TRUE(platform_.messages()[0].text.startsWith("Printing failed: "))
        << platform_.messages()[0].text.toStdString();
    EXPECT_GT(platform_.messages()[0].text.size(), QString("Printing failed: ").size());
    expectStillRunning();
}

TEST_F(PrintCommandTest, StaleResultsAreNeitherPrintedNorExported) {
    state_.b = 500;  // wider than high: the recalculation refuses
    window_->Recalculate();
    ASSERT_FALSE(state_.lastRecalc.ok());

    platform_.queuePrintAnswer(true);
    platform_.queueSaveAnswer(path("stale.pdf"));
    window_->PrintCommand();
    window_->ExportPdfCommand();
    EXPECT_EQ(countRequests(platform_, RequestKind::Print), 0);
    EXPECT_EQ(countRequests(platform_, RequestKind::SaveFile), 0);
    ASSERT_EQ(platform_.messages().size(), 2u);
    for (const RecordedMessage& m : platform_.messages()) {
        EXPECT_TRUE(m.text.contains("b > h")) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains("corrected first")) << m.text.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path("stale.pdf")));
    expectStillRunning();
}

TEST_F(PrintCommandTest, ExportPdfWritesTheSamePageUnderTheChosenName) {
    auto* exportPdf = window_->findChild<QAction*>("mnuExportPdf");
    ASSERT_NE(exportPdf, nullptr);
    platform_.queueSaveAnswer(path("column"));  // no extension typed
    exportPdf->trigger();
    EXPECT_TRUE(platform_.messages().empty());
    ASSERT_EQ(countRequests(platform_, RequestKind::SaveFile), 1);
    const FileDialogRequest& request = platform_.requests().back().file;
    EXPECT_EQ(request.filter, "*.pdf");
    EXPECT_EQ(request.initialName, "New File.pdf");
    const QString text = pdfText(path("column.pdf"));
    EXPECT_TRUE(text.contains("6.0 Stress and stability control")) << text.toStdString();

    // Cancelled: nothing written, nothing said.
    platform_.clearRecords();
    platform_.queueSaveAnswer(std::nullopt);
    window_->ExportPdfCommand();
    EXPECT_TRUE(platform_.messages().empty());

    // A folder that does not exist: the user is told, the window stays.
    platform_.queueSaveAnswer(path("missing/folder/x.pdf"));
    window_->ExportPdfCommand();
    ASSERT_EQ(platform_.messages().size(), 1u);
    EXPECT_TRUE(platform_.messages()[0].text.startsWith("Export PDF failed: "));
    expectStillRunning();
}

}  // namespace
}  // namespace stavrex
