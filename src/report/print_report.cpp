// The page frame of the report: the order and the fixed place of every item, the
// header box and the section headings.
#include "report/print_report.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "report/report_text.h"

namespace stavrex {

namespace report {

std::string characters(std::string_view utf8, std::size_t first, std::size_t last) {
    if (first < 1) first = 1;
    std::string out;
    std::size_t index = 0;  // 1-based number of the code point that starts at i
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) != 0x80) ++index;
        if (index > last) break;
        if (index >= first) out.push_back(utf8[i]);
    }
    return out;
}

}  // namespace report

using namespace report;

namespace {

void checkMaterialIndex(int16_t index, const char* which) {
    if (index < 0 || index >= kMaterialSlots) {
        throw ReportRangeError(std::string("material index out of range: ") + which + " = " + std::to_string(index));
    }
}

// Header texts that come from the user or the distributor (project name,
// identification, file path, maker's notice, date) can be wider than their cell.
// Such a text is set smaller, in half points down to kSmallestHeaderSize, and cut
// with an ellipsis where even that is too wide, so that it never runs across the
// rule that closes its cell. A text that fits keeps its size.
constexpr double kSmallestHeaderSize = 4;
// Room kept free before a cell's closing rule (the rules are 6 pixels wide).
constexpr double kRuleClearance = 0.6;

// One line of a header value: its y and its text.
struct HeaderLine {
    double y;
    std::string_view text;
};

// Sets the current font to the largest size from `size` down at which every line
// fits into `room`.
void fitFontSize(DrawingSurface& page, double size, double room, std::initializer_list<HeaderLine> lines) {
    auto allFit = [&] {
        for (const HeaderLine& line : lines)
            if (page.TextWidth(line.text) > room) return false;
        return true;
    };
    double fitted = size;
    page.SetFontSize(fitted);
    while (fitted > kSmallestHeaderSize && !allFit()) {
        fitted = std::max(kSmallestHeaderSize, fitted - 0.5);
        page.SetFontSize(fitted);
    }
}

// The text itself when it fits into `room` in the current font, otherwise as many
// of its first characters as fit, followed by an ellipsis.
std::string cutToRoom(DrawingSurface& page, std::string_view text, double room) {
    if (page.TextWidth(text) <= room) return std::string(text);
    static constexpr std::string_view kEllipsis = "\u2026";
    std::string cut(text);
    while (!cut.empty()) {
        std::size_t end = cut.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
        cut.erase(end);
        if (page.TextWidth(cut + std::string(kEllipsis)) <= room) return cut + std::string(kEllipsis);
    }
    return {};
}

// A rule of characters, drawn in plain "Times New Roman" at the body size.
void printRule(DrawingSurface& page, double x, double y, char c, int count) {
    plainBodyFont(page, SectionHeadingSize);
    page.TextAt(x, y, std::string(static_cast<std::size_t>(count), c));
}

}  // namespace

std::string SectionHeadingText(const DesignState& s, int section) {
    switch (section) {
    case 1: return std::string(say(s, "report.1_0_general_data"));
    case 2: return std::string(say(s, "report.2_0_profile"));
    case 3: return std::string(say(s, "report.3_0_loadings_and_design"));
    case 4: return std::string(say(s, "report.4_0_column_data"));
    case 5: return std::string(say(s, "report.5_0_support_pressure_perpendicular"));
    case 6: return std::string(say(s, "report.6_0_stress_and_stability"));
    case 7:
        return ReportHasLoadCasesPage(s) ? std::string(say(s, "report.8_0_fire_design"))
                                         : std::string(say(s, "report.7_0_fire_design"));
    case 8: return std::string(say(s, "report.7_0_load_cases_and"));
    default: return {};
    }
}

void PrintFollowingPage(const DesignState& s, DrawingSurface& page, const ReportContext& context, int16_t pageNumber,
                        int16_t section, SectionBody body) {
    ReportContext ctx = context;
    ctx.pageCount = ReportPageCount(s);
    ctx.pageNumber = pageNumber;
    constexpr float x = 15;
    page.SetScale(0, 290, 200, 0);
    page.SetTextColour(kBlack);  // the page carries no colour
    PrintPageHeader(s, page, ctx, x, 290, ctx.pageNumber);
    PrintSectionHeading(s, page, x, 270, SectionHeadingSize, section);
    body(s, page, ctx, x, 264);
    printRule(page, x, 20, '=', 86);
}

void PrintSectionHeading(const DesignState& s, DrawingSurface& page, float x, float y, int16_t size, int16_t section) {
    page.MoveTo(x, y);
    page.SetFont(kBodyFont, size);
    page.SetFontBold(true);
    page.SetFontItalic(true);
    page.DrawText(SectionHeadingText(s, section));
    page.SetFontBold(false);
    page.SetFontItalic(false);
}

void PrintPageHeader(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x, float y,
                     int16_t pageNumber) {
    const double X = x;
    const double Y = y;
    const std::string_view projectLabel = say(s, "report.project");
    const std::string_view pageLabel = say(s, "report.page");
    const std::string_view idLabel = say(s, "report.identification");
    const std::string_view fileLabel = say(s, "report.file");
    const std::string_view dateLabel = say(s, "report.date");
    const std::string_view timeLabel = say(s, "report.time");

    page.MoveTo(X, Y);
    page.SetLineWidth(6);
    struct Rule {
        double x1, y1, x2, y2;
    };
    const Rule rules[] = {
        {X, Y, X + 170, Y},                      // top edge
        {X + 62, Y - 8, X + 170, Y - 8},         // right part, upper rule
        {X, Y - 15, X + 170, Y - 15},            // rule above the file row
        {X, Y - 19, X + 170, Y - 19},            // bottom edge
        {X + 147, Y - 11.5, X + 170, Y - 11.5},  // between date and time
        {X, Y - 5.5, X + 62, Y - 5.5},           // under the title
        {X, Y - 19, X, Y},                       // left edge
        {X + 62, Y - 15, X + 62, Y},             // after the title column
        {X + 147, Y - 15, X + 147, Y - 8},       // before date and time
        {X + 158, Y, X + 158, Y - 8},            // before the page cell
        {X + 170, Y, X + 170, Y - 19},           // right edge
    };
    for (const Rule& r : rules) page.DrawLine(r.x1, r.y1, r.x2, r.y2, kBlack);

    auto headerFont = [&](double size, bool bold) {
        page.SetFont(kHeaderFont, size);
        page.SetFontBold(bold);
        page.SetFontItalic(false);
        page.SetFontUnderline(false);
    };
    auto text = [&](double tx, double ty, double size, bool bold, std::string_view t) {
        page.MoveTo(tx, ty);
        headerFont(size, bold);
        page.DrawText(t);
    };
    // One or two lines of one value in a cell that ends at `cellRight`, at one size.
    auto fitted = [&](double tx, double size, double cellRight, std::initializer_list<HeaderLine> lines) {
        const double room = cellRight - kRuleClearance - tx;
        headerFont(size, false);
        fitFontSize(page, size, room, lines);
        for (const HeaderLine& line : lines) {
            page.MoveTo(tx, line.y);
            page.DrawText(cutToRoom(page, line.text, room));
        }
    };
    const std::string& title = ctx.reportTitle.empty() ? s.reportTitle : ctx.reportTitle;
    const std::string& version = ctx.versionText.empty() ? s.versionText : ctx.versionText;
    const std::string project1 = characters(s.projectName, 1, 37);
    const std::string project2 = characters(s.projectName, 38, 97);
    const std::string id1 = characters(s.columnId, 1, 50);
    const std::string id2 = characters(s.columnId, 51, 130);

    // The cells' closing rules: title column, project, identification, page box.
    const double titleCellRight = X + 62;
    const double projectCellRight = X + 158;
    const double idCellRight = X + 147;
    const double boxRight = X + 170;

    text(X + 1, Y - 0.2, 11, true, "Stavrex");
    fitted(X + 1, 8, titleCellRight, {{Y - 5.8, title}});
    fitted(X + 1, 8, titleCellRight, {{Y - 8.7, version}});
    fitted(X + 1, 8, titleCellRight, {{Y - 11.8, ctx.noticeLine}});
    text(X + 63, Y - 0.8, 8, false, projectLabel);
    fitted(X + 75, 8, projectCellRight, {{Y - 0.8, project1}, {Y - 4, project2}});
    text(X + 159, Y - 0.7, 8, false, pageLabel);
    // A number is printed with a blank in place of its sign.
    text(X + 159, Y - 4, 8, false, (pageNumber < 0 ? "" : " ") + std::to_string(pageNumber));
    text(X + 162, Y - 4, 8, false, "/ " + std::to_string(ctx.pageCount));
    text(X + 63, Y - 8.7, 8, false, idLabel);
    fitted(X + 81, 8, idCellRight, {{Y - 8.7, id1}, {Y - 12, id2}});
    text(X + 1, Y - 15.7, 8, false, fileLabel);
    fitted(X + 8, 8, boxRight, {{Y - 15.7, s.fileName}});
    // Date and time stand after the width of the English words in both languages.
    text(X + 148, Y - 8.7, 7, false, dateLabel);
    fitted(X + 148 + page.TextWidth("Date:") + 2, 7, boxRight, {{Y - 8.7, ctx.dateText}});
    text(X + 148, Y - 12, 7, false, timeLabel);
    fitted(X + 148 + page.TextWidth("Time:") + 2, 7, boxRight, {{Y - 12, ctx.timeText}});
}

void PrintReport(const DesignState& s, DrawingSurface& page, const ReportContext& context) {
    ReportContext ctx = context;
    ctx.pageNumber = 1;
    ctx.pageCount = ReportPageCount(s);
    checkMaterialIndex(s.matCol, "column");
    checkMaterialIndex(s.matTop, "top");
    checkMaterialIndex(s.matBottom, "base");

    constexpr float x = 15;
    constexpr int16_t size = SectionHeadingSize;
    page.SetScale(0, 290, 200, 0);
    page.SetTextColour(kBlack);  // the page carries no colour

    PrintPageHeader(s, page, ctx, x, 290, ctx.pageNumber);
    PrintSectionHeading(s, page, x, 270, size, 1);
    PrintCodeSetLine(s, page, ctx, x + 52, 270, size);
    PrintGeneralData(s, page, ctx, x, 265, size);
    PrintSectionHeading(s, page, x, 245, size, 2);
    PrintProfileData(s, page, ctx, x, 240, size);
    PrintSectionSketch(s, page, 16, 233, 20, 20);
    PrintSectionHeading(s, page, x, 204, size, 3);
    PrintLoadsAndStresses(s, page, ctx, x, 199, size);
    printRule(page, x, 191.5, '_', 95);
    PrintSectionHeading(s, page, x, 187, size, 4);
    PrintBucklingData(s, page, ctx, x, 185, size);
    PrintColumnSketch(page, 100, 183, 20, 55);
    PrintLateralBuckling(s, page, ctx, x, 137, size);
    printRule(page, x, 125.5, '_', 95);
    PrintSectionHeading(s, page, x, 121, size, 5);
    PrintSupportPressure(s, page, ctx, x, 117, size);
    printRule(page, x, 91, '=', 87);
    PrintSectionHeading(s, page, x, 87, size, 6);
    const float verdictY = PrintCodeControl(s, page, ctx, x, 87);
    // Below the verdict: lower where the shear checks take their lines.
    printRule(page, x, verdictY - 4 < 20 ? verdictY - 4 : 20, '=', 86);
}

}  // namespace stavrex
