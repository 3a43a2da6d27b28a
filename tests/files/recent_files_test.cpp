#include <gtest/gtest.h>

#include <QSettings>

#include "files/recent_files.h"
#include "test_support.h"

namespace stavrex {
namespace {

// The real store on a temporary settings file.
class RecentFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.path() + "/recent.conf";
    SettingsRecentFileStore store{std::make_unique<QSettings>(file, QSettings::IniFormat)};

    void fill(const QStringList& values) {
        for (int k = 0; k < values.size(); ++k) store.setValue(k + 1, values[k]);
    }
    QStringList all() const {
        QStringList v;
        for (int k = 1; k <= 4; ++k) v << store.value(k);
        return v;
    }
};

TEST_F(RecentFiles, OpeningMovesToTheTopAndDropsTheFourth) {
    fill({"A", "B", "C"});
    RaiseRecentFile(store, "C");
    EXPECT_EQ(all(), (QStringList{"C", "A", "B", ""}));
    RaiseRecentFile(store, "D");
    EXPECT_EQ(all(), (QStringList{"D", "C", "A", "B"}));
    RaiseRecentFile(store, "E");
    EXPECT_EQ(all(), (QStringList{"E", "D", "C", "A"}));
    RaiseRecentFile(store, "A");  // entry 4 to the top, the others down one place
    EXPECT_EQ(all(), (QStringList{"A", "E", "D", "C"}));
    RaiseRecentFile(store, "E");  // entry 2
    EXPECT_EQ(all(), (QStringList{"E", "A", "D", "C"}));
    RaiseRecentFile(store, "E");  // entry 1: nothing moves
    EXPECT_EQ(all(), (QStringList{"E", "A", "D", "C"}));
}

TEST_F(RecentFiles, ComparisonIsCaseSensitive) {
    fill({"/p/a.stvx", "/p/b.stvx"});
    RaiseRecentFile(store, "/p/A.stvx");
    EXPECT_EQ(all(), (QStringList{"/p/A.stvx", "/p/a.stvx", "/p/b.stvx", ""}));
}

TEST_F(RecentFiles, SaveAsPushesWithoutLookingForDuplicates) {
    PushRecentFile(store, "/p/new.stvx");
    EXPECT_EQ(RecentFileEntries(store), QStringList{"/p/new.stvx"});
    PushRecentFile(store, "/p/new.stvx");
    EXPECT_EQ(all(), (QStringList{"/p/new.stvx", "/p/new.stvx", "", ""}));
    fill({"A", "B", "C", "D"});
    PushRecentFile(store, "E");
    EXPECT_EQ(all(), (QStringList{"E", "A", "B", "C"}));
}

TEST_F(RecentFiles, EntriesAreShownFromTheTopOnly) {
    EXPECT_TRUE(RecentFileEntries(store).isEmpty());
    store.setValue(2, "orphan");  // without RecentFile1 nothing is shown
    EXPECT_TRUE(RecentFileEntries(store).isEmpty());
    fill({"A", "B"});
    EXPECT_EQ(RecentFileEntries(store), (QStringList{"A", "B"}));
}

TEST_F(RecentFiles, EveryValueIsInTheStoreAtOnce) {
    RaiseRecentFile(store, "/home/u/column one.stvx");
    PushRecentFile(store, "/home/u/two.stvx");
    // A second reader of the same file sees both without the first being closed.
    QSettings other(file, QSettings::IniFormat);
    other.beginGroup("Recent Files");
    EXPECT_EQ(other.value("RecentFile1").toString(), "/home/u/two.stvx");
    EXPECT_EQ(other.value("RecentFile2").toString(), "/home/u/column one.stvx");
    EXPECT_FALSE(other.contains("RecentFile3"));
}

TEST(RecentFileCaption, PrefixOfThreeCharacters) {
    EXPECT_EQ(RecentFileCaption(1, "/p/a.stvx"), "1. /p/a.stvx");
    EXPECT_EQ(RecentFilePathFromCaption(RecentFileCaption(4, "/p/a b.stvx")), "/p/a b.stvx");
}

TEST(RecentFileStoreDefault, UsesTheStavrexKeyInTheNativeStore) {
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    {
        SettingsRecentFileStore native;
        native.setValue(1, "/x.stvx");
    }
    QSettings check(QSettings::NativeFormat, QSettings::UserScope, "Stavrex", "Stavrex");
    EXPECT_EQ(check.value("Recent Files/RecentFile1").toString(), "/x.stvx");
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/Stavrex/Stavrex.conf"));
}

}  // namespace
}  // namespace stavrex
