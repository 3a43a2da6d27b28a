#pragma once
// The report: a framed header box and six numbered sections at fixed
// places of the page box (0, 290)-(200, 0). Everything is read from the design
// state as the last recalculation left it; nothing is computed here.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "calc/design_state.h"
#include "calc/pictures/code_check_picture.h"
#include "drawing/surface.h"
#include "report/report_context.h"

namespace stavrex {

// Font size of every heading and section body.
constexpr int16_t SectionHeadingSize = 9;

// Raised before anything is drawn when a material index of the state lies outside
// the material table.
class ReportRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Page 1 of the report, in its fixed order. Throws ReportRangeError for a material
// index outside 0..100 (before drawing). Its header counts the pages of the report.
void PrintReport(const DesignState& s, DrawingSurface& page, const ReportContext& ctx);

// The pages of the report: page 1, the load-cases page while load cases are used
// (with a governing combination), and the fire page while fire design is on.
int16_t ReportPageCount(const DesignState& s);
// True when the report has the load-cases page.
bool ReportHasLoadCasesPage(const DesignState& s);
// Page 2 while load cases are used: the same page header, then the load cases, the
// factors on actions and every combination with its loads, class, kmod and largest
// utilisation, the governing one marked, and the closing rule.
void PrintLoadCasesReport(const DesignState& s, DrawingSurface& page, const ReportContext& ctx);
// The body of the load-cases section from its anchor (x0, y0).
void PrintLoadCases(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0);
// The last page, printed while fire design is on: the same page header, then the
// fire design to EN 1995-1-2 (section 7, or 8 after the load cases), and the closing rule.
void PrintFireReport(const DesignState& s, DrawingSurface& page, const ReportContext& ctx);
// The body of section 7 from its anchor (x0, y0).
void PrintFireDesign(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0);

// A page after the first: the page header with the page's number and the report's page
// count, the heading of `section`, its body from (15, 264) mm and the closing rule.
using SectionBody = void (*)(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0);
void PrintFollowingPage(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, int16_t pageNumber,
                        int16_t section, SectionBody body);

// Page frame.
void PrintPageHeader(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x, float y,
                     int16_t pageNumber);
void PrintSectionHeading(const DesignState& s, DrawingSurface& page, float x, float y, int16_t size, int16_t section);
// The heading text of section 1..8 in the language of the state ("" for another number):
// 7 is the fire design and 8 the load cases. The sections are numbered in the order of
// the pages, so the load cases print as 7.0 and the fire design then as 8.0.
std::string SectionHeadingText(const DesignState& s, int section);

// The code set in force, beside the heading of section 1: "Factors: EN (recommended values)",
// " (modified)" once a value differs from the set, and gamma 3 where it is not 1.
void PrintCodeSetLine(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x, float y,
                      int16_t size);
// Sections 1 to 3.
void PrintGeneralData(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                      int16_t size);
void PrintProfileData(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                      int16_t size);
void PrintSectionSketch(const DesignState& s, DrawingSurface& page, float x, float y, float width, float height);
void PrintLoadsAndStresses(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                           int16_t size);

// Sections 4 to 6.
void PrintBucklingData(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                       int16_t size);
void PrintColumnSketch(DrawingSurface& page, float x, float y, float width, float height);
void PrintLateralBuckling(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                          int16_t size);
void PrintSupportPressure(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                          int16_t size);
// Returns the height of its last line (the verdict), above which the closing rule goes.
float PrintCodeControl(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0);
// The member group (6.23 and 6.24 when `stability`, else 6.19 and 6.20) and 6.35 of
// section 6 from plain terms, with their title, at the anchor (x0, y0) of section 6;
// the fire page prints its checks with them.
// The pair of member equations of a group (6.19/6.20, 6.23/6.24, 6.17/6.18, 6.11/6.12).
void PrintMemberEquations(DrawingSurface& page, const ReportContext& ctx, double x0, double y0, MemberGroup group,
                          std::string_view title, const EquationTerms& first, const EquationTerms& second);
// The title of a member group in the report, in its language ("Column stability in fire:").
std::string ReportMemberGroupTitle(const DesignState& s, MemberGroup group, bool fire);
// Equation 6.33 (bending without compression) in the place of the support group.
void PrintBendingLtbEquation(DrawingSurface& page, const ReportContext& ctx, double x0, double y0,
                             std::string_view title, float sigma_md, float kcritFmd, float uf);
void PrintLtbEquation(DrawingSurface& page, const ReportContext& ctx, double x0, double y0, std::string_view title,
                      float m, float c, float uf);
// One line of (6.13) about one axis (axis 'z': Vz along h, 'y': Vy along b) on the row y:
// V, tau_d by the expression of the section, f_v,d and Uf; the fire page prints its own.
struct ShearLine {
    char axis;
    bool circle;
    float V, tau, fvd, uf;
};
void PrintShearLine(DrawingSurface& page, const ReportContext& ctx, double x0, double y, bool norwegian, bool fire,
                    const ShearLine& line);

// The stored images of the report: the window's sketches with their letters as outlines.
inline const ImageRef kSectionRectImage{":/page_sketches/section_rect.svg"};
inline const ImageRef kSectionCircleImage{":/page_sketches/section_circle.svg"};
inline const ImageRef kColumnSketchImage{":/page_sketches/column_sketch.svg"};

}  // namespace stavrex
