#include "files/recent_files.h"

#include <QSettings>

namespace stavrex {
namespace {

const QString kSection = QStringLiteral("Recent Files");

QString key(int k) { return kSection + QStringLiteral("/RecentFile") + QString::number(k); }

void shiftDownFrom(RecentFileStore& store, int last) {
    // For k = last .. 1: entry k+1 takes entry k when that is filled.
    for (int k = last; k >= 1; --k) {
        const QString v = store.value(k);
        if (!v.isEmpty()) store.setValue(k + 1, v);
    }
}

}  // namespace

SettingsRecentFileStore::SettingsRecentFileStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Stavrex"),
                                            QStringLiteral("Stavrex"))) {}

SettingsRecentFileStore::SettingsRecentFileStore(std::unique_ptr<QSettings> settings)
    : settings_(std::move(settings)) {}

SettingsRecentFileStore::~SettingsRecentFileStore() = default;

QString SettingsRecentFileStore::value(int k) const { return settings_->value(key(k)).toString(); }

void SettingsRecentFileStore::setValue(int k, const QString& path) {
    settings_->setValue(key(k), path);
    settings_->sync();  // errors of the store are not reported
}

QStringList RecentFileEntries(const RecentFileStore& store) {
    QStringList entries;
    for (int k = 1; k <= kRecentFileCount; ++k) {
        const QString v = store.value(k);
        if (v.isEmpty()) break;
        entries << v;
    }
    return entries;
}

void RaiseRecentFile(RecentFileStore& store, const QString& path) {
    int found = 0;
    for (int k = 1; k <= kRecentFileCount && found == 0; ++k) {
        const QString v = store.value(k);
        if (!v.isEmpty() && v == path) found = k;
    }
    if (found == 0)
        shiftDownFrom(store, kRecentFileCount - 1);
    else
        for (int k = found; k >= 2; --k) store.setValue(k, store.value(k - 1));
    store.setValue(1, path);
}

void PushRecentFile(RecentFileStore& store, const QString& path) {
    shiftDownFrom(store, kRecentFileCount - 1);
    store.setValue(1, path);
}

void RemoveRecentFile(RecentFileStore& store, const QString& path) {
    QStringList kept = RecentFileEntries(store);
    kept.removeAll(path);
    for (int k = 1; k <= kRecentFileCount; ++k) {
        const QString v = k <= kept.size() ? kept[k - 1] : QString();
        if (store.value(k) != v) store.setValue(k, v);
    }
}

QString RecentFileCaption(int k, const QString& path) { return QString::number(k) + QStringLiteral(". ") + path; }

QString RecentFilePathFromCaption(const QString& caption) { return caption.mid(3); }

}  // namespace stavrex
