#include "calc/inputs.h"

#include "calc/buckling_cases.h"

namespace stavrex {
namespace {

using I = InputId;
using D = DesignInputs;

// The moments: the window's field and the option take every number and keep its absolute
// value, so a negative moment never reaches the state; a stored negative moment can then
// only come from a damaged file, which is refused.
constexpr InputDef kInputs[] = {
    {I::b, "b", "mm", &D::b, inputPositive, {" b = < 0 ", " b = < 0 "}, false, nullptr,  //
     "--b", "MM", "width of the rectangle (mm), the smaller side", inputPositive, "b > 0",  //
     inputPositive, "b is not above 0"},
    // The window checks b <= h in the field of h besides this rule (the checker leaves the
    // cross rule to the recalculation, the project file stores it as it was typed).
    {I::h, "h", "mm", &D::h, inputPositive, {" h < 0 ", " h < 0 "}, false, nullptr,  //
     "--h", "MM", "depth of the rectangle (mm), not less than b", inputPositive, "h > 0",  //
     inputPositive, "h is not above 0"},
    {I::d, "d", "mm", &D::d, inputPositive, {" d < 0 ", " d < 0 "}, false, nullptr,  //
     "--d", "MM", "diameter of the circle (mm)", inputPositive, "d > 0",  //
     inputPositive, "d is not above 0"},
    {I::Ly, "Ly", "m", &D::Ly, inputNotNegative, {"Ly < 0 ", " Ly < 0 "}, false, afterLyTyped,  //
     "--Ly", "M", "system length for buckling about y (m); 0 means no buckling about y", inputNotNegative,
     "Ly >= 0",  //
     inputNotNegative, "Ly is negative"},
    {I::Lz, "Lz", "m", &D::Lz, inputNotNegative, {"Lz < 0 ", " Lz < 0 "}, false, afterLzTyped,  //
     "--Lz", "M", "system length for buckling about z (m); 0 means no buckling about z", inputNotNegative,
     "Lz >= 0",  //
     inputNotNegative, "Lz is negative"},
    {I::N, "N", "kN", &D::N, inputPositive, {"There is no axial force ", "Ingen aksialkraft"}, false, nullptr,  //
     "--N", "KN", "design axial compression force (kN)", inputPositive, "N > 0",  //
     inputPositive, "N is not above 0"},
    // Differs: the field and the option accept every number (nullptr) and keep its absolute
    // value; the project file refuses a negative moment.
    {I::My, "My", "kNm", &D::My, nullptr, {"", ""}, true, nullptr,  //
     "--My", "KNM", "design bending moment about y (kNm), taken as its absolute value", nullptr, "",  //
     inputNotNegative, "My is negative"},
    {I::Mz, "Mz", "kNm", &D::Mz, nullptr, {"", ""}, true, nullptr,  //
     "--Mz", "KNM", "design bending moment about z (kNm), taken as its absolute value", nullptr, "",  //
     inputNotNegative, "Mz is negative"},
    {I::kc90_top, "kc90_top", "", &D::kc90_top, inputPositive, {"kc90 <= 0 ", "kc90 <= 0 "}, false, nullptr,  //
     "--kc90-top", "F", "factor kc,90 of the bearing at the column top", inputPositive, "kc90 > 0",  //
     inputPositive, "kc90_top is not above 0"},
    {I::kc90_bunn, "kc90_bunn", "", &D::kc90_bunn, inputPositive, {"kc90 <= 0 ", "kc90 <= 0 "}, false, nullptr,  //
     "--kc90-base", "F", "factor kc,90 of the bearing at the column base", inputPositive, "kc90 > 0",  //
     inputPositive, "kc90_bunn is not above 0"},
    // The field of the class dialog.
    {I::ksys, "ksys", "", &D::ksys, inputKsysRange, {" 1 <= ksy <= 1.2", " 1 <= ksy <= 1.2"}, false, nullptr,  //
     "--ksys", "F", "system strength factor ksys", inputKsysRange, "1 <= ksys <= 1.2",  //
     inputKsysRange, "ksys is not within 1.0 to 1.2"},
    // The fields of the lateral torsional buckling dialog.
    {I::L_vipp, "L_vipp", "m", &D::L_vipp, inputNotNegative, {" l_stag < 0 ", " l_stag < 0 "}, false, nullptr,  //
     "--l-ltb", "M", "span l between lateral supports (m); default: Ly", inputNotNegative, "l >= 0",  //
     inputNotNegative, "L_vipp is negative"},
    {I::lef_factor, "lef_factor", "", &D::lef_factor, inputNotNegative, {"lef_faktor  < 0 ", " lef_faktor < 0 "},
     false, nullptr,  //
     "--lef-factor", "F", "ratio lef/l (EN 1995-1-1 Table 6.1)", inputNotNegative, "lef/l >= 0",  //
     inputNotNegative, "lef_factor is negative"},
};

static_assert(sizeof(kInputs) / sizeof(kInputs[0]) == static_cast<std::size_t>(InputId::count),
              "one row for every InputId");

constexpr bool inOrder() {
    for (std::size_t i = 0; i < sizeof(kInputs) / sizeof(kInputs[0]); ++i)
        if (static_cast<std::size_t>(kInputs[i].id) != i) return false;
    return true;
}
static_assert(inOrder(), "the rows are in the order of InputId");

}  // namespace

const InputDef* inputTable() { return kInputs; }

const InputDef& inputDef(InputId id) { return kInputs[static_cast<std::size_t>(id)]; }

}  // namespace stavrex
