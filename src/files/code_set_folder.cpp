#include "files/code_set_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "calc/design_state.h"
#include "files/save_file.h"
#include "files/text_lines.h"

namespace stavrex {

bool ReadCodeSetFile(const QString& path, CodeSet& out, CodeSetFault* fault) {
    return ReadCodeSetFile(path.toStdString(), out, fault);
}

bool WriteCodeSetFile(const CodeSet& set, const QString& path, QString* errorOut) {
    return SaveWholeFile(path, CodeSetFileBytes(set), errorOut);
}

QString CodeSetFolder(const Folders& folders) { return folders.dataFolder + QStringLiteral("codes/"); }

QString CodeSetFileNameFor(const std::string& name) {
    QString base;
    for (const QChar c : QString::fromStdString(name)) {
        if ((c.isLetterOrNumber() && c.unicode() < 0x80) || c == QLatin1Char('-') || c == QLatin1Char('_'))
            base += c;
        else
            base += QLatin1Char('_');
    }
    if (base.isEmpty()) base = QStringLiteral("set");
    return base + QLatin1Char('.') + QLatin1String(kCodeSetSuffix);
}

CodeSetCatalogue ListCodeSets(const Folders& folders) {
    const QDir dir(CodeSetFolder(folders));
    std::vector<std::string> paths;
    for (const QString& n : dir.entryList({QStringLiteral("*.") + QLatin1String(kCodeSetSuffix)},
                                          QDir::Files | QDir::Readable, QDir::Name))
        paths.push_back(dir.filePath(n).toStdString());
    return CodeSetCatalogueOf((folders.shareFolder + QLatin1String(kShippedCodeSetFileName)).toStdString(), paths);
}

namespace {
QSettings settingsStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Stavrex"),
                     QStringLiteral("Stavrex"));
}
}  // namespace

QString RememberedCodeSetName() { return settingsStore().value(QStringLiteral("Code set/Name")).toString(); }

void RememberCodeSetName(const std::string& name) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Stavrex"),
                    QStringLiteral("Stavrex"));
    if (store.value(QStringLiteral("Code set/Name")).toString() == QString::fromStdString(name)) return;
    store.setValue(QStringLiteral("Code set/Name"), QString::fromStdString(name));
    store.sync();  // errors of the store are not reported, as for the recent files
}

std::string ChooseRememberedCodeSet(DesignState& s, const Folders& folders) {
    const QString name = RememberedCodeSetName();
    if (name.isEmpty() || name == QLatin1String(kRecommendedCodeSetName)) return {};
    const CodeSetCatalogue c = ListCodeSets(folders);
    const CodeSetEntry* e = c.find(name.toStdString());
    if (!e) return {};
    s.codeSet = std::make_shared<const CodeSet>(e->set);
    s.gamma_d = e->set.gamma_d;
    s.gamma_3 = e->set.gamma_3;
    return e->set.name;
}

bool FindCodeSet(const Folders& folders, const std::string& nameOrFile, CodeSet& out, std::string* error) {
    const CodeSetCatalogue c = ListCodeSets(folders);
    if (const CodeSetEntry* e = c.find(nameOrFile)) {
        out = e->set;
        return true;
    }
    const QString path = QString::fromStdString(nameOrFile);
    if (QFileInfo(path).isFile()) {
        CodeSetFault fault;
        if (ReadCodeSetFile(path, out, &fault)) return true;
        if (error) *error = nameOrFile + ": " + CodeSetFaultText(fault);
        return false;
    }
    if (error) {
        std::string names;
        for (const CodeSetEntry& e : c.sets) names += (names.empty() ? "\"" : ", \"") + e.set.name + "\"";
        *error = "no code set is named \"" + nameOrFile + "\" and no such file exists (sets: " + names + ")";
    }
    return false;
}

}  // namespace stavrex
