#include "main_window_fixture.h"

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "../support/typing.h"
#include "drawing/picture_box.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace stavrex {

namespace {

QString shippedFolder() {
    return QDir::cleanPath(QString::fromLocal8Bit(qgetenv("STAVREX_BUILD_SHARE"))) + QLatin1Char('/');
}

QByteArray readShipped(const char* name) {
    QFile f(shippedFolder() + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

}  // namespace

MainWindowFixture::MainWindowFixture() {
    folders_.appFolder = QString::fromLocal8Bit(qgetenv("STAVREX_BIN_DIR"));
    folders_.shareFolder = shippedFolder();
    folders_.helpFolder = folders_.shareFolder;
    folders_.dataFolder = dir_.path() + QStringLiteral("/data/");
    platform_.setDecimalSeparator('.');
}

MainWindowFixture::~MainWindowFixture() { window_.reset(); }

void MainWindowFixture::writeSetupLanguage(const QString& language) {
    QByteArray bytes = readShipped("Stavrexsetup.csv");
    ASSERT_FALSE(bytes.isEmpty());
    bytes.replace("Language;Eng", "Language;" + language.toUtf8());
    writeFile(folders_.dataFolder + QStringLiteral("Stavrexsetup.csv"), bytes);
}

void MainWindowFixture::writeMaterialRows(int rows) {
    QList<QByteArray> lines = readShipped("EC5Material.csv").split('\n');
    // The header, then the data rows without the comment rows that name their sources.
    lines.erase(std::remove_if(lines.begin() + 7, lines.end(), [](const QByteArray& l) { return l.startsWith('#'); }),
                lines.end());
    ASSERT_GT(lines.size(), 7 + rows);
    QByteArray out;
    for (int i = 0; i < 7 + rows; ++i) out += lines[i] + '\n';
    writeFile(folders_.dataFolder + QStringLiteral("EC5Material.csv"), out);
}

bool MainWindowFixture::start(const std::function<void(MainWindow&)>& prepare) {
    window_ = std::make_unique<MainWindow>(state_);
    if (prepare) prepare(*window_);
    return RunStartup(*window_, folders_);
}

void MainWindowFixture::startAndShow() {
    ASSERT_TRUE(start());
    QApplication::setActiveWindow(window_.get());
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

QLineEdit* MainWindowFixture::field(const char* name) const {
    auto* w = window_->control<QLineEdit>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QLabel* MainWindowFixture::label(const char* name) const {
    auto* w = window_->control<QLabel>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QString MainWindowFixture::text(const char* labelName) const {
    QLabel* l = label(labelName);
    return l ? l->text() : QString();
}

PictureBox* MainWindowFixture::picture(const char* name) const {
    PictureBox* p = window_->picture(QString::fromUtf8(name));
    EXPECT_NE(p, nullptr) << name;
    return p;
}

std::vector<std::string> MainWindowFixture::pictureTexts(const char* name) const {
    std::vector<std::string> out;
    if (PictureBox* p = picture(name)) {
        for (const auto& item : p->surface().items())
            if (item.kind == PictureSurface::Item::Kind::Text) out.push_back(item.text);
    }
    return out;
}

bool MainWindowFixture::pictureHasVerdictColour(const char* name) const {
    if (PictureBox* p = picture(name)) {
        for (const auto& item : p->surface().items())
            if (item.colour == kGreen || item.colour == kRed) return true;
    }
    return false;
}

void MainWindowFixture::typeInto(const char* name, const QString& typed, const char* leaveTo) {
    typeIn(*window_, name, typed, leaveTo);
}

}  // namespace stavrex
