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

// The pages of the report: 2 while fire design is on, else 1.
int16_t ReportPageCount(const DesignState& s);
// Page 2, printed while fire design is on: the same page header (page 2 of 2),
// then section 7, the fire design to EN 1995-1-2, and the closing rule.
void PrintFireReport(const DesignState& s, DrawingSurface& page, const ReportContext& ctx);
// The body of section 7 from its anchor (x0, y0).
void PrintFireDesign(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0);

// Page frame.
void PrintPageHeader(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x, float y,
                     int16_t pageNumber);
void PrintSectionHeading(const DesignState& s, DrawingSurface& page, float x, float y, int16_t size,
                         int16_t section);
// The heading text of section 1..7 in the language of the state ("" for another number).
std::string SectionHeadingText(const DesignState& s, int section);

// Sections 1 to 3.
void PrintGeneralData(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                      int16_t size);
void PrintProfileData(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                      int16_t size);
void PrintSectionSketch(const DesignState& s, DrawingSurface& page, float x, float y, float width, float height);
void PrintLoadsAndStresses(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0,
                           float y0, int16_t size);

// Sections 4 to 6.
void PrintBucklingData(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                       int16_t size);
void PrintColumnSketch(DrawingSurface& page, float x, float y, float width, float height);
void PrintLateralBuckling(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0,
                          float y0, int16_t size);
void PrintSupportPressure(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0,
                          float y0, int16_t size);
void PrintCodeControl(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0);
// The member group (6.23 and 6.24 when `stability`, else 6.19 and 6.20) and 6.35 of
// section 6 from plain terms, with their title, at the anchor (x0, y0) of section 6;
// the fire page prints its checks with them.
void PrintMemberEquations(DrawingSurface& page, const ReportContext& ctx, double x0, double y0, bool stability,
                          std::string_view title, const EquationTerms& first, const EquationTerms& second);
void PrintLtbEquation(DrawingSurface& page, const ReportContext& ctx, double x0, double y0, std::string_view title,
                      float m, float c, float uf);

// The stored images of the report.
inline const ImageRef kSectionRectImage{":/images/section_rect.svg"};
inline const ImageRef kSectionCircleImage{":/images/section_circle.svg"};
inline const ImageRef kColumnSketchImage{":/images/column_sketch.svg"};

}  // namespace stavrex
