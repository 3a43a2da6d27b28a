// The code-set section of the project file's extension block: a project keeps its set's
// name and values, says so when it is opened where that set is missing or different, and
// a project without a set of its own is written as before.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "calc/code_set.h"
#include "files/code_set_folder.h"
#include "files/extension_block.h"
#include "files/project_file.h"
#include "test_support.h"

namespace stavrex {
namespace {

CodeSet firmSet() {
    CodeSet s = recommendedCodeSet();
    s.name = "Firm's own set";
    s.note = "test values, not an annex's";
    s.gammaM_glulam = 1.15f;
    s.kinds[static_cast<int>(ActionKind::Snow)].loadDurationClass = 4;
    s.gamma_d = 0.91f;
    s.gamma_3 = 1.05f;
    return s;
}

TEST(ProjectCodeSet, WithoutASetOfItsOwnTheFileIsAsBefore) {
    const std::string old = test::smallProjectBytes();
    ProjectFile f = test::smallProjectFile();
    EXPECT_FALSE(f.codeSet);
    EXPECT_EQ(EncodeProjectFile(f), old);
    // gamma_d alone (the recommended values chosen, one factor changed) is kept.
    f.gamma_d = 0.83f;
    const ProjectReadResult r = DecodeProjectFile(EncodeProjectFile(f));
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    EXPECT_EQ(r.file.gamma_d, 0.83f);
    EXPECT_FALSE(r.file.codeSet);
}

TEST(ProjectCodeSet, AProjectReopenedWithoutItsSetFileKeepsItsValuesAndSaysSo) {
    QTemporaryDir dir;
    Folders folders;
    folders.shareFolder = test::shippedFile("");
    folders.dataFolder = dir.path() + "/";
    ASSERT_TRUE(QDir().mkpath(CodeSetFolder(folders)));
    const QString setPath = CodeSetFolder(folders) + CodeSetFileNameFor(firmSet().name);
    ASSERT_TRUE(WriteCodeSetFile(firmSet(), setPath));

    // Chosen from the catalogue, one value changed by hand, saved.
    const CodeSetCatalogue here = ListCodeSets(folders);
    ASSERT_NE(here.find(firmSet().name), nullptr);
    ProjectReadResult small = DecodeProjectFile(test::smallProjectBytes());
    ASSERT_TRUE(small.ok());
    DesignState s;
    ApplyProjectFile(s, small.file);
    applyCodeSet(s, here.find(firmSet().name)->set);
    s.gam_timb = 1.2f;
    ASSERT_TRUE(codeSetModified(s));
    const QString project = dir.filePath("column.stvx");
    ASSERT_TRUE(WriteProjectFile(s, project).ok);

    // Elsewhere: the set file is gone.
    ASSERT_TRUE(QFile::remove(setPath));
    const ProjectReadResult r = ReadProjectFile(project);
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    DesignState t;
    ApplyProjectFile(t, r.file);
    ASSERT_TRUE(t.codeSet);
    EXPECT_EQ(t.codeSet->name, "Firm's own set");
    EXPECT_EQ(t.codeSet->note, firmSet().note);
    EXPECT_TRUE(t.codeSet->sameValues(firmSet()));
    EXPECT_EQ(t.gam_timb, 1.2f);  // the value in force, as saved
    EXPECT_EQ(t.gam_lam, 1.15f);
    EXPECT_EQ(t.gamma_d, 0.91f);
    EXPECT_EQ(t.gamma_3, 1.05f);
    EXPECT_TRUE(codeSetModified(t));
    EXPECT_EQ(codeSetShownName(t), "Firm's own set (modified)");
    const CodeSetCatalogue there = ListCodeSets(folders);
    EXPECT_EQ(ProjectCodeSetNotice(there, t, false),
              "The code set \"Firm's own set\" of this project is not among the code sets here; the values stored in "
              "the project are in force.");
    EXPECT_EQ(ProjectCodeSetNotice(there, t, true),
              "Kodesettet \"Firm's own set\" i dette prosjektet finnes ikke blant kodesettene her; verdiene som er "
              "lagret i prosjektet, gjelder.");

    // A set of that name with other values: the project's values hold, and it says so.
    CodeSet other = firmSet();
    other.gamma_d = 1.0f;
    ASSERT_TRUE(WriteCodeSetFile(other, setPath));
    EXPECT_EQ(ProjectCodeSetNotice(ListCodeSets(folders), t, false),
              "The code set \"Firm's own set\" here holds other values than the project stored; the project's values "
              "are in force.");
    ASSERT_TRUE(WriteCodeSetFile(firmSet(), setPath));
    EXPECT_EQ(ProjectCodeSetNotice(ListCodeSets(folders), t, false), "");

    // Saved again, the section is the same.
    EXPECT_EQ(EncodeProjectFile(ProjectFromState(t)), test::readBytes(project));
}

TEST(ProjectCodeSet, ADamagedSectionRefusesTheFile) {
    ProjectFile f = test::smallProjectFile();
    f.codeSet = std::make_shared<const CodeSet>(firmSet());
    const std::string good = EncodeProjectFile(f);
    ASSERT_TRUE(DecodeProjectFile(good).ok());
    // A set text that breaks a rule of the set file, and gamma_d outside its range.
    const auto withSection = [&](const std::string& content) {
        return test::smallProjectBytes() +
               EncodeExtensionBlock({ExtensionSection{static_cast<int16_t>(ExtensionId::CodeSet), 1, content}});
    };
    SectionWriter bad;
    bad.text("name;x\n");
    bad.single(1);
    bad.single(1);
    ProjectReadResult r = DecodeProjectFile(withSection(bad.take()));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.detail.toStdString().rfind(
                  "the code-set section of the extension block: the set: the key note is missing", 0),
              0u)
        << r.detail.toStdString();
    std::string text;
    for (const CodeSetKey& k : codeSetKeys()) text += k.key + ";" + codeSetValueText(firmSet(), k) + "\n";
    SectionWriter range;
    range.text(text);
    range.single(0.4f);
    range.single(1);
    r = DecodeProjectFile(withSection(range.take()));
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.detail.toStdString().find("gamma_d is not 0.5 to 1.5"), std::string::npos) << r.detail.toStdString();
}

}  // namespace
}  // namespace stavrex
