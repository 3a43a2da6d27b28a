#pragma once
// The default project with the shipped material and setup files, recalculated,
// and a recording page of the report's size.
#include <cstdlib>
#include <string>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "calc/design_state.h"
#include "calc/pictures/recording_surface.h"
#include "calc/recalculate.h"
#include "files/material_file.h"
#include "files/setup_file.h"
#include "report/print_report.h"
#include "report/report_context.h"

namespace stavrex::test {

// The standard output of a program run to its end; empty when it fails or takes over 30 s.
inline QString runProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF as pdftotext -layout gives it, the pages parted by form feeds.
inline QString pdfText(const QString& pdf) { return runProgram("pdftotext", {"-layout", pdf, "-"}); }

inline QString dataFile(const char* name) {
    const char* src = std::getenv("STAVREX_SOURCE_DIR");
    return QString::fromUtf8(src ? src : ".") + "/data/" + QString::fromLatin1(name);
}

// Start-up without the window: shipped files, captions of the language, default project.
inline DesignState shippedDefaultProject(const char* language = "Eng") {
    DesignState s;
    ReadMaterialFile(s, dataFile("EC5Material.csv"));
    ReadSetupFile(s, dataFile("Stavrexsetup.csv"));
    ApplySetup(s);
    s.language = language;
    const bool nor = s.language == "Nor";
    s.reportTitle = nor ? "Beregning av søyler ifølge EC5" : "Calculation of columns according to EC5";
    s.versionText = "Version  1.3.0";
    s.loadingFlag = kTrue;
    SetDefaultProjectState(s);
    recalculate(s);
    return s;
}

inline ReportContext fixedContext() {
    ReportContext ctx;
    ctx.dateText = "31.12.2026";
    ctx.timeText = "04:35:02";
    ctx.noticeLine = "Maker's notice";
    return ctx;
}

// A page of 200 x 290 mm at 96 dots per inch.
constexpr double kPageWidthPx = 756;
constexpr double kPageHeightPx = 1096;

inline RecordingSurface newPage() { return RecordingSurface(kPageWidthPx, kPageHeightPx); }

// The whole report of s on a fresh recording page.
inline RecordingSurface printed(const DesignState& s, const ReportContext& ctx = fixedContext()) {
    RecordingSurface page = newPage();
    PrintReport(s, page, ctx);
    return page;
}

// The width of a recorded piece in the font it was drawn with, in page units.
inline double widthOf(const RecordedText& t) {
    RecordingSurface m = newPage();
    m.SetScale(0, 290, 200, 0);
    m.SetFontName(t.font.name);
    m.SetFontSize(t.font.size);
    m.SetFontBold(t.font.bold);
    return m.TextWidth(t.text);
}

}  // namespace stavrex::test
