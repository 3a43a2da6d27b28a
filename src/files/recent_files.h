#pragma once
// The four most recent project paths, kept in the per-user settings store under the
// application key "Stavrex", section "Recent Files", values "RecentFile1" (the most
// recent) to "RecentFile4". Filled from the top; it shrinks only when the user takes off
// an entry whose file is gone.
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace stavrex {

inline constexpr int kRecentFileCount = 4;

// Where the list is kept; value k (1..4) is empty when it was never written.
class RecentFileStore {
public:
    virtual ~RecentFileStore() = default;
    virtual QString value(int k) const = 0;
    virtual void setValue(int k, const QString& path) = 0;  // written to the store at once
};

// The store on QSettings. Without an argument: the native per-user store of the
// application key "Stavrex" (on Linux ~/.config/Stavrex/Stavrex.conf).
class SettingsRecentFileStore : public RecentFileStore {
public:
    SettingsRecentFileStore();
    explicit SettingsRecentFileStore(std::unique_ptr<QSettings> settings);
    ~SettingsRecentFileStore() override;
    QString value(int k) const override;
    void setValue(int k, const QString& path) override;

private:
    std::unique_ptr<QSettings> settings_;
};

// The paths the File menu shows, most recent first: nothing when "RecentFile1" is
// empty, else the stored values from the top.
QStringList RecentFileEntries(const RecentFileStore& store);

// After an open: moves path to the top (exact, case-sensitive comparison with the
// filled entries); a path not in the list pushes the others down and the fourth is lost.
void RaiseRecentFile(RecentFileStore& store, const QString& path);

// After a save under a new name: pushes every entry down one place and puts path on
// top, without looking for duplicates.
void PushRecentFile(RecentFileStore& store, const QString& path);

// Takes every entry equal to path off the list; the entries below move up.
void RemoveRecentFile(RecentFileStore& store, const QString& path);

// The caption of menu entry k: the digit, ". " and the path; and the path back from it.
QString RecentFileCaption(int k, const QString& path);
QString RecentFilePathFromCaption(const QString& caption);

}  // namespace stavrex
