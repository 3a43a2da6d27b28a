#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include "files/folders.h"
#include "files/action_factors_file.h"
#include "files/section_file.h"
#include "files/material_file.h"
#include "files/setup_file.h"
#include "test_support.h"

namespace stavrex {
namespace {

Folders tempFolders(const QTemporaryDir& dir) {
    Folders f;
    f.appFolder = dir.path() + "/bin";
    f.shareFolder = dir.path() + "/share/stavrex/";
    f.helpFolder = f.shareFolder;
    f.dataFolder = dir.path() + "/home/Stavrex/";
    QDir().mkpath(f.shareFolder);
    return f;
}

TEST(Folders, ShareFolderIsBesideTheExecutable) {
    const Folders f = ResolveFolders();
    EXPECT_EQ(f.shareFolder, QDir::cleanPath(ExecutableFolder() + "/../share/stavrex") + "/");
    EXPECT_EQ(f.helpFolder, f.shareFolder);
    EXPECT_TRUE(f.dataFolder.endsWith("/"));
    // The test binary lives in <build>/tests, so its share folder is the build tree's.
    EXPECT_EQ(f.shareFolder, QDir::cleanPath(QString::fromUtf8(std::getenv("STAVREX_BUILD_SHARE"))) + "/");
}

TEST(Folders, DataFolderFollowsTheApplicationNameAtCallTime) {
    QStandardPaths::setTestModeEnabled(true);
    const QString oldName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("Stavrex");
    const Folders f = ResolveFolders();
    EXPECT_TRUE(f.dataFolder.endsWith("/Stavrex/")) << f.dataFolder.toStdString();
    EXPECT_EQ(f.dataFolder, QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) + "/");
    QCoreApplication::setApplicationName(oldName);
    QStandardPaths::setTestModeEnabled(false);
}

TEST(Folders, SeedingCopiesOnlyMissingFiles) {
    QTemporaryDir dir;
    const Folders f = tempFolders(dir);
    test::writeBytes(f.shareFolder + kMaterialFileName, "shipped material");
    test::writeBytes(f.shareFolder + kSetupFileName, "shipped setup");
    test::writeBytes(f.shareFolder + kSectionFileName, "shipped sections");
    test::writeBytes(f.shareFolder + kActionFactorsFileName, "shipped actions");

    QString error;
    EXPECT_EQ(SeedDataFolder(f, &error), ShippedDataFiles());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(test::readBytes(f.dataFolder + kSetupFileName), "shipped setup");

    // The user's own setup file is never replaced; a deleted material file comes back.
    test::writeBytes(f.dataFolder + kSetupFileName, "user setup");
    QFile::remove(f.dataFolder + kMaterialFileName);
    EXPECT_EQ(SeedDataFolder(f), QStringList{kMaterialFileName});
    EXPECT_EQ(test::readBytes(f.dataFolder + kSetupFileName), "user setup");
    EXPECT_EQ(test::readBytes(f.dataFolder + kMaterialFileName), "shipped material");
    EXPECT_TRUE(SeedDataFolder(f).isEmpty());
}

TEST(Folders, SeedingReportsAFolderThatCannotBeMade) {
    QTemporaryDir dir;
    Folders f = tempFolders(dir);
    test::writeBytes(f.shareFolder + kSetupFileName, "shipped setup");
    test::writeBytes(dir.path() + "/file", "x");
    f.dataFolder = dir.path() + "/file/sub/";
    QString error;
    EXPECT_TRUE(SeedDataFolder(f, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(Folders, MaterialFileIsLookedForInTheDataFolderThenTheShippedOne) {
    QTemporaryDir dir;
    const Folders f = tempFolders(dir);

    MaterialFileLocation none = FindMaterialFile(f);
    EXPECT_TRUE(none.path.isEmpty());
    EXPECT_EQ(none.searched, (QStringList{f.dataFolder, f.shareFolder}));

    test::writeBytes(f.shareFolder + kMaterialFileName, "x");
    EXPECT_EQ(FindMaterialFile(f).path, f.shareFolder + kMaterialFileName);

    QDir().mkpath(f.dataFolder);
    test::writeBytes(f.dataFolder + kMaterialFileName, "x");
    const MaterialFileLocation own = FindMaterialFile(f);
    EXPECT_EQ(own.path, f.dataFolder + kMaterialFileName);
    EXPECT_EQ(own.searched, QStringList{f.dataFolder});
}

}  // namespace
}  // namespace stavrex
