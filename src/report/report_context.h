#pragma once
// What the printed report shows besides the design state: the moment it was
// made, the decimal separator of the user's regional settings, the maker's
// notice line and the page numbering. Filled by the print command, the PDF
// export and the command-line checker; the report itself reads no clock.
#include <cstdint>
#include <string>

namespace stavrex {

struct ReportContext {
    std::string dateText;  // today's date in the short date format
    std::string timeText;  // the time of day, "hh:mm:ss" on a 24-hour clock
    char decimalSeparator = '.';
    std::string noticeLine;   // third identification line of the header; may be empty
    std::string reportTitle;  // empty: the state's reportTitle
    std::string versionText;  // empty: the state's versionText
    int16_t pageNumber = 1;   // set by the page being printed (1, or 2 for the fire page)
    int16_t pageCount = 1;    // set from the state: 2 while fire design is on
};

}  // namespace stavrex
