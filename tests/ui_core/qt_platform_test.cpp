// The Qt realisation of the platform seam, with its real dialogs answered as they
// open, and the field cycle living through a real message box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/platform.h"
#include "ui/field_cycle.h"

namespace stavrex {
namespace {

bool waitFor(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(5);
    }
    return true;
}

// Calls `answer` with every modal dialog of type T that opens while it lives. A
// dialog that is still open a while after its answer (a busy machine: a file
// dialog still reading its folder ignores an early accept) is answered again.
template <typename T>
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(T*)> answer) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
                if (d == last_ && answered_.elapsed() < 250) return;
                if (d != last_) ++seen_;
                last_ = d;
                answered_.start();
                answer_(d);
            }
        });
        timer_.start(10);
    }
    int seen() const { return seen_; }

private:
    std::function<void(T*)> answer_;
    QTimer timer_;
    QPointer<T> last_;
    QElapsedTimer answered_;
    int seen_ = 0;
};

TEST(QtPlatform, AMessageBoxCarriesTitleTextIconAndOneOkButton) {
    QtPlatform qt;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    ModalAnswerer<QMessageBox> answer([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    qt.message(QStringLiteral(" b > h "), MessageIcon::Warning, kProgramTitle);
    EXPECT_EQ(answer.seen(), 1);
    EXPECT_EQ(title, QStringLiteral("Stavrex"));
    EXPECT_EQ(text, QStringLiteral(" b > h "));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, 1);
}

TEST(QtPlatform, AQuestionIsAnsweredYesOrNo) {
    QtPlatform qt;
    for (bool yes : {true, false}) {
        ModalAnswerer<QMessageBox> answer(
            [yes](QMessageBox* box) { box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click(); });
        EXPECT_EQ(qt.question(QStringLiteral("Replace?"), MessageIcon::None, kProgramTitle), yes);
    }
}

TEST(QtPlatform, TheSaveDialogAddsTheDefaultExtensionAndCancelGivesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtPlatform qt;
    FileDialogRequest r;
    r.filter = QStringLiteral("Stavrex (*.stvx)");
    r.defaultExtension = QStringLiteral("stvx");
    r.initialDirectory = dir.path();
    r.overwritePrompt = true;

    bool saveMode = false;
    {
        ModalAnswerer<QFileDialog> answer([&](QFileDialog* d) {
            saveMode = d->acceptMode() == QFileDialog::AcceptSave;
            // selectFile leaves the name box alone while it holds the focus, which
            // it may already have when the answer comes late.
            if (QWidget* focused = d->focusWidget()) focused->clearFocus();
            d->selectFile(dir.filePath(QStringLiteral("column")));
            static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, as the Save button does
        });
        const std::optional<QString> path = qt.saveFile(r);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path, dir.filePath(QStringLiteral("column.stvx")));
        EXPECT_TRUE(saveMode);
    }
    {
        ModalAnswerer<QFileDialog> answer([](QFileDialog* d) { d->reject(); });
        EXPECT_EQ(qt.openFile(r), std::nullopt);
    }
}

TEST(QtPlatform, ThePrinterDialogOffersNeitherSelectionNorPrintToFile) {
    QtPlatform qt;
    QPrinter printer;
    bool selection = true, toFile = true;
    ModalAnswerer<QPrintDialog> answer([&](QPrintDialog* d) {
        selection = d->testOption(QAbstractPrintDialog::PrintSelection);
        toFile = d->testOption(QAbstractPrintDialog::PrintToFile);
        d->reject();
    });
    EXPECT_FALSE(qt.printDialog(printer));
    EXPECT_EQ(answer.seen(), 1);
    EXPECT_FALSE(selection);
    EXPECT_FALSE(toFile);
}

TEST(QtPlatform, AnEmptyTargetIsNotHandedToTheShell) {
    QtPlatform qt;
    EXPECT_FALSE(qt.shellOpen(QString()));
}

// A document goes to xdg-open, whose refusal (no program for the document, as on a
// desktop without a PDF viewer) is a failure the caller can say, not a silent success.
TEST(QtPlatform, ADocumentThatXdgOpenCannotOpenIsAFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString document = dir.filePath("manual.pdf");
    QFile(document).open(QIODevice::WriteOnly);
    const QByteArray path = qgetenv("PATH");
    struct RestorePath {
        QByteArray path;
        ~RestorePath() { qputenv("PATH", path); }
    } restore{path};
    qputenv("PATH", QFile::encodeName(dir.path()) + ":/usr/bin:/bin");
    for (const auto& [status, opened] : {std::pair{3, false}, std::pair{4, false}, std::pair{0, true}}) {
        QFile opener(dir.filePath("xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // xdg-open's words when it finds nothing, then its status; the document it was given.
        opener.write(QStringLiteral("#!/bin/sh\necho \"$1\" > \"%1/given\"\necho 'xdg-open: no method available "
                                    "for opening' >&2\nexit %2\n")
                         .arg(dir.path())
                         .arg(status)
                         .toUtf8());
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QtPlatform qt;
        EXPECT_EQ(qt.shellOpen(document), opened) << "exit status " << status;
        QFile given(dir.filePath("given"));
        ASSERT_TRUE(given.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(given.readAll()).trimmed(), document);
    }
}

// The message box takes the focus from the window while it is open; the field must
// not see that as a second LostFocus. Afterwards the focus is where the user put it
// and the field is marked as refused.
TEST(QtPlatform, ARefusedFieldSurvivesARealMessageBox) {
    QLocale::setDefault(QLocale::c());
    QtPlatform qt;
    ScopedPlatform use(qt);
    DesignState state;
    state.language = "Eng";
    int recalcs = 0;

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* n = new QLineEdit(&window);
    n->setObjectName(QStringLiteral("Txt_N"));
    layout->addWidget(n);
    auto* other = new QPushButton(QStringLiteral("other"), &window);
    layout->addWidget(other);
    FieldCycle cycle(state, [&] { ++recalcs; });
    cycle.attach(n, *findFieldSpec("Txt_N"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QString shown;
    ModalAnswerer<QMessageBox> answer([&](QMessageBox* box) {
        shown = box->text();
        QTimer::singleShot(20, box, [box] { box->button(QMessageBox::Ok)->click(); });
    });
    n->setFocus();
    n->selectAll();
    QTest::keyClicks(n, QStringLiteral("2000000"));
    other->setFocus();  // the message box runs inside this LostFocus

    ASSERT_TRUE(waitFor([&] { return QApplication::activeModalWidget() == nullptr && answer.seen() == 1; }));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == other; }));
    QTest::qWait(50);
    EXPECT_EQ(answer.seen(), 1);
    EXPECT_EQ(shown, QStringLiteral("Axial force: -1000000 <= N <= 1000000 kN (compression positive, tension negative) "));
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(fieldColour(n), kRefusedFieldColour);
    EXPECT_EQ(n->text(), QStringLiteral("2000000"));
    EXPECT_EQ(state.N, 5.0f);
    EXPECT_EQ(recalcs, 0);
}

}  // namespace
}  // namespace stavrex
