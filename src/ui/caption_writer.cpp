#include "ui/caption_writer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

namespace stavrex {

namespace {

bool writeCaption(QObject* object, const QString& text) {
    if (auto* group = qobject_cast<QGroupBox*>(object)) {
        group->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
        // Captions such as "b < h , ..." are never markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(object)) {
        menu->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(text);
    } else {
        return false;
    }
    return true;
}

void writeAll(DesignState& s, bool norwegian) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    std::string done;  // names of the windows already written, separated by '|'
    for (const CaptionRow& row : captionTable()) {
        if (done.find("|" + row.window + "|") != std::string::npos) continue;
        done += "|" + row.window + "|";
        const QString name = QString::fromStdString(row.window);
        for (QWidget* w : windows)
            if (w->objectName() == name) applyCaptions(w, row.window, norwegian);
    }
    applyToolkitLanguage(norwegian);
    s.reportTitle = reportTitleText(norwegian);
    s.versionText = versionTextValue(norwegian);
}

}  // namespace

bool applyToolkitLanguage(bool norwegian) {
    static QPointer<QTranslator> translator;  // loaded once, kept with the application
    static bool installed = false;
    if (!norwegian) {
        if (installed) QCoreApplication::removeTranslator(translator);
        installed = false;
        return true;
    }
    if (installed) return true;
    if (!translator) {
        auto* t = new QTranslator(qApp);
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!t->load(QStringLiteral("qtbase_nb"), folder) && !t->load(QStringLiteral("qtbase_nn"), folder)) {
            delete t;
            return false;
        }
        translator = t;
    }
    installed = QCoreApplication::installTranslator(translator);
    return installed;
}

int applyCaptions(QWidget* window, std::string_view windowName, bool norwegian) {
    if (!window) return 0;
    int written = 0;
    for (const CaptionRow& row : captionTable()) {
        if (row.window != windowName) continue;
        const QString text = QString::fromStdString(norwegian ? row.norwegian : row.english);
        if (row.control == kWindowTitle) {
            window->setWindowTitle(text);
            ++written;
            continue;
        }
        const QString name = QString::fromStdString(row.control);
        QList<QObject*> targets = window->findChildren<QObject*>(name);
        if (window->objectName() == name) targets.prepend(window);
        for (QObject* target : targets)
            if (writeCaption(target, text)) ++written;
    }
    return written;
}

void WriteEnglishCaptions(DesignState& s) { writeAll(s, false); }

void WriteNorwegianCaptions(DesignState& s) { writeAll(s, true); }

void WriteCaptionsForLanguage(DesignState& s) {
    if (s.language == "Nor")
        WriteNorwegianCaptions(s);
    else
        WriteEnglishCaptions(s);
}

}  // namespace stavrex
