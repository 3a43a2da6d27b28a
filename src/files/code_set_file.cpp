#include "files/code_set_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <optional>
#include <set>

#include "calc/design_state.h"
#include "files/save_file.h"
#include "files/text_codec.h"
#include "files/text_lines.h"

namespace stavrex {
namespace {

constexpr long long kMaxCodeSetBytes = 64 * 1024;

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

bool refuse(CodeSetFault* fault, int line, std::string reason) {
    if (fault) *fault = {line, std::move(reason)};
    return false;
}

}  // namespace

std::string CodeSetFaultText(const CodeSetFault& f) {
    return f.line > 0 ? "line " + std::to_string(f.line) + ": " + f.reason : f.reason;
}

bool ReadCodeSetText(std::string_view bytes, CodeSet& out, CodeSetFault* fault) {
    if (bytes.size() > static_cast<std::size_t>(kMaxCodeSetBytes)) return refuse(fault, 0, "the file is too large");
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (!IsValidUtf8(bytes)) return refuse(fault, 0, "the file is not UTF-8 text");
    const std::vector<CodeSetKey>& keys = codeSetKeys();
    CodeSet set;
    std::vector<bool> seen(keys.size(), false);
    int lineNo = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view t = trimmed(line);
        if (t.empty() || t.front() == '#') continue;
        const std::size_t semi = t.find(';');
        if (semi == std::string_view::npos) return refuse(fault, lineNo, "expected key;value");
        const std::string_view key = trimmed(t.substr(0, semi));
        const std::string_view value = trimmed(t.substr(semi + 1));
        const auto it = std::find_if(keys.begin(), keys.end(), [key](const CodeSetKey& k) { return k.key == key; });
        if (it == keys.end()) return refuse(fault, lineNo, "unknown key \"" + std::string(key) + "\"");
        const std::size_t i = static_cast<std::size_t>(it - keys.begin());
        if (seen[i]) return refuse(fault, lineNo, "the key " + it->key + " is given twice");
        seen[i] = true;
        const std::string why = codeSetReadValue(set, *it, value);
        if (!why.empty()) return refuse(fault, lineNo, why);
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!seen[i]) return refuse(fault, 0, "the key " + keys[i].key + " is missing");
    out = std::move(set);
    return true;
}

bool ReadCodeSetFile(const QString& path, CodeSet& out, CodeSetFault* fault) {
    const std::optional<std::string> bytes = ReadFileBytes(path, kMaxCodeSetBytes + 1);
    if (!bytes) return refuse(fault, 0, "the file cannot be read");
    return ReadCodeSetText(*bytes, out, fault);
}

std::string CodeSetFileBytes(const CodeSet& set) {
    std::string out =
        "# Stavrex code set: the factors of one National Annex (or the Eurocodes' recommended values).\n"
        "# One key;value line each; numbers with a '.' decimal point.\n";
    for (const CodeSetKey& k : codeSetKeys()) out += k.key + ";" + codeSetValueText(set, k) + "\n";
    return out;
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

const CodeSetEntry* CodeSetCatalogue::find(std::string_view name) const {
    for (const CodeSetEntry& e : sets)
        if (e.set.name == name) return &e;
    return nullptr;
}

CodeSetCatalogue ListCodeSets(const Folders& folders) {
    CodeSetCatalogue c;
    CodeSetEntry shipped;
    shipped.readOnly = true;
    shipped.set = recommendedCodeSet();
    const QString shippedPath = folders.shareFolder + QLatin1String(kShippedCodeSetFileName);
    if (QFileInfo::exists(shippedPath)) {
        CodeSetFault fault;
        if (ReadCodeSetFile(shippedPath, shipped.set, &fault))
            shipped.path = shippedPath;
        else
            c.refused.emplace_back(shippedPath, fault);
    }
    c.sets.push_back(shipped);
    const QDir dir(CodeSetFolder(folders));
    const QStringList names =
        dir.entryList({QStringLiteral("*.") + QLatin1String(kCodeSetSuffix)}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& n : names) {
        CodeSetEntry e;
        e.path = dir.filePath(n);
        CodeSetFault fault;
        if (!ReadCodeSetFile(e.path, e.set, &fault)) {
            c.refused.emplace_back(e.path, fault);
            continue;
        }
        if (c.find(e.set.name)) {
            c.refused.emplace_back(e.path, CodeSetFault{0, "a set named \"" + e.set.name + "\" is already offered"});
            continue;
        }
        c.sets.push_back(std::move(e));
    }
    return c;
}

std::string ProjectCodeSetNotice(const CodeSetCatalogue& catalogue, const DesignState& s, bool norwegian) {
    if (!s.codeSet) return {};
    const CodeSet& set = *s.codeSet;
    const CodeSetEntry* e = catalogue.find(set.name);
    if (!e)
        return norwegian ? "Kodesettet \"" + set.name +
                               "\" i dette prosjektet finnes ikke blant kodesettene her; verdiene som er lagret i "
                               "prosjektet, gjelder."
                         : "The code set \"" + set.name +
                               "\" of this project is not among the code sets here; the values stored in the project "
                               "are in force.";
    if (!e->set.sameValues(set))
        return norwegian ? "Kodesettet \"" + set.name +
                               "\" her har andre verdier enn dem prosjektet lagret; prosjektets verdier gjelder."
                         : "The code set \"" + set.name +
                               "\" here holds other values than the project stored; the project's values are in "
                               "force.";
    return {};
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
