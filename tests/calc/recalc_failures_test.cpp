// Guards, unknown codes and arithmetic faults: the recalculation refuses or stops
// with a named reason and leaves every result exactly as it was.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <string>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <set>

#include "calc/recalculate.h"
#include "material_fixture.h"

namespace stavrex {
namespace {

using testing::defaultProject;
// The bytes of the results up to the last field: the tail padding of the base may
// hold a member of DesignState (lastRecalc), which does change.
constexpr std::size_t kResultBytes = offsetof(DesignResults, codeY) + sizeof(float);
using Bytes = std::array<unsigned char, kResultBytes>;

Bytes resultBytes(const DesignState& s) {
    Bytes b;
    std::memcpy(b.data(), static_cast<const DesignResults*>(&s), kResultBytes);
    return b;
}

struct FailureCase {
    const char* what;
    std::function<void(DesignState&)> change;
    RecalcOutcome outcome;
    RecalcReason reason;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

std::string caseName(const ::testing::TestParamInfo<FailureCase>& info) {
    std::string n;
    for (const char* p = info.param.what; *p; ++p) n.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
    return std::to_string(info.index) + "_" + n;
}

class RecalcFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RecalcFailure, LeavesResultsBitIdenticalAndNamesTheReason) {
    const FailureCase& c = GetParam();
    DesignState s = defaultProject();
    ASSERT_TRUE(recalculate(s).ok());
    c.change(s);
    s.loadingFlag = kTrue;  // as while a project is being opened
    const Bytes before = resultBytes(s);
    const RecalcStatus st = recalculate(s);
    EXPECT_EQ(st.outcome, c.outcome) << c.what;
    EXPECT_EQ(st.reason, c.reason) << c.what << ": " << RecalcReasonName(st.reason);
    EXPECT_EQ(s.lastRecalc.outcome, c.outcome);
    EXPECT_EQ(s.lastRecalc.reason, c.reason);
    EXPECT_TRUE(resultBytes(s) == before) << c.what;
    EXPECT_EQ(s.loadingFlag, kTrue) << c.what;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    All, RecalcFailure,
    ::testing::Values(
        // The five guards, in their order: the first failing one is named.
        FailureCase{"h = 0", [](DesignState& s) { s.h = 0; }, RecalcOutcome::Refused, RecalcReason::GuardHPositive},
        FailureCase{"h < 0 and b > h", [](DesignState& s) { s.h = -1; }, RecalcOutcome::Refused,
                    RecalcReason::GuardHPositive},
        FailureCase{"h NaN", [](DesignState& s) { s.h = kNaN; }, RecalcOutcome::Refused, RecalcReason::GuardHPositive},
        FailureCase{"h just below b", [](DesignState& s) { s.h = std::nextafter(90.0f, 0.0f); }, RecalcOutcome::Refused,
                    RecalcReason::GuardHNotBelowB},
        FailureCase{"d = 0 and Ly < 0",
                    [](DesignState& s) {
                        s.d = 0;
                        s.Ly = -1;
                    },
                    RecalcOutcome::Refused, RecalcReason::GuardDPositive},
        FailureCase{"Ly < 0", [](DesignState& s) { s.Ly = -0.01f; }, RecalcOutcome::Refused,
                    RecalcReason::GuardLyNotNegative},
        FailureCase{"Lz < 0", [](DesignState& s) { s.Lz = -0.01f; }, RecalcOutcome::Refused,
                    RecalcReason::GuardLzNotNegative},
        // Unknown codes and indices are refused like a guard.
        FailureCase{"section type", [](DesignState& s) { s.sectionType = "firk"; }, RecalcOutcome::Refused,
                    RecalcReason::UnknownSectionType},
        FailureCase{"material type", [](DesignState& s) { s.materials[3].Type = "X"; }, RecalcOutcome::Refused,
                    RecalcReason::UnknownMaterialType},
        FailureCase{"material type with blank", [](DesignState& s) { s.materials[3].Type = "T "; },
                    RecalcOutcome::Refused, RecalcReason::UnknownMaterialType},
        FailureCase{"load duration 0", [](DesignState& s) { s.loadDurationClass = 0; }, RecalcOutcome::Refused,
                    RecalcReason::UnknownLoadDurationClass},
        FailureCase{"load duration 6", [](DesignState& s) { s.loadDurationClass = 6; }, RecalcOutcome::Refused,
                    RecalcReason::UnknownLoadDurationClass},
        FailureCase{"every code unknown: the first step's is named",
                    [](DesignState& s) {
                        s.sectionType = "Rund";
                        s.materials[3].Type = "X";
                        s.loadDurationClass = 9;
                    },
                    RecalcOutcome::Refused, RecalcReason::UnknownLoadDurationClass},
        FailureCase{"section and material type unknown",
                    [](DesignState& s) {
                        s.sectionType = "Rund";
                        s.materials[3].Type = "X";
                    },
                    RecalcOutcome::Refused, RecalcReason::UnknownMaterialType},
        FailureCase{"column material beyond matLast", [](DesignState& s) { s.matCol = s.matLast + 1; },
                    RecalcOutcome::Refused, RecalcReason::MaterialIndex},
        FailureCase{"top material negative", [](DesignState& s) { s.matTop = -1; }, RecalcOutcome::Refused,
                    RecalcReason::MaterialIndex},
        FailureCase{"base material beyond the table",
                    [](DesignState& s) {
                        s.matLast = 200;
                        s.matBottom = 101;
                    },
                    RecalcOutcome::Refused, RecalcReason::MaterialIndex},
        FailureCase{"empty table", [](DesignState& s) { s.matLast = -1; }, RecalcOutcome::Refused,
                    RecalcReason::MaterialIndex},
        // Arithmetic faults stop at the named step.
        FailureCase{"b = 0", [](DesignState& s) { s.b = 0; }, RecalcOutcome::Fault, RecalcReason::StepSection},
        FailureCase{"b < 0", [](DesignState& s) { s.b = -90; }, RecalcOutcome::Fault, RecalcReason::StepSection},
        FailureCase{"huge section", [](DesignState& s) { s.b = s.h = 1e30f; }, RecalcOutcome::Fault,
                    RecalcReason::StepSection},
        FailureCase{"gamma 0", [](DesignState& s) { s.gam_timb = 0; }, RecalcOutcome::Fault,
                    RecalcReason::StepStrengths},
        FailureCase{"buckling length overflows",
                    [](DesignState& s) {
                        s.beta_y = 2;
                        s.Ly = 3e38f;
                    },
                    RecalcOutcome::Fault, RecalcReason::StepBucklingY},
        FailureCase{"E0_05 = 0", [](DesignState& s) { s.materials[3].E0_05 = 0; }, RecalcOutcome::Refused,
                    RecalcReason::MaterialColumnNotPositive},
        FailureCase{"beta_z NaN", [](DesignState& s) { s.beta_z = kNaN; }, RecalcOutcome::Fault,
                    RecalcReason::StepBucklingZ},
        FailureCase{"N NaN", [](DesignState& s) { s.N = kNaN; }, RecalcOutcome::Fault, RecalcReason::StepStresses},
        FailureCase{"lef_factor NaN", [](DesignState& s) { s.lef_factor = kNaN; }, RecalcOutcome::Fault,
                    RecalcReason::StepLef},
        FailureCase{"negative lef on the tension side",
                    [](DesignState& s) {
                        s.loadPoint = 1;
                        s.lef_factor = 0;
                    },
                    RecalcOutcome::Fault, RecalcReason::StepKcrit},
        FailureCase{"kc90 top NaN", [](DesignState& s) { s.kc90_top = kNaN; }, RecalcOutcome::Fault,
                    RecalcReason::StepSupportStrengths},
        FailureCase{"kc90 base 0", [](DesignState& s) { s.kc90_bunn = 0; }, RecalcOutcome::Fault,
                    RecalcReason::StepSupportCheck},
        FailureCase{"fc90k top 0", [](DesignState& s) { s.matTop = testing::kC14, s.materials[0].fc90k = 0; },
                    RecalcOutcome::Refused, RecalcReason::MaterialTopNotPositive},
        FailureCase{"fc0k 0", [](DesignState& s) { s.materials[3].fc0k = 0; }, RecalcOutcome::Refused,
                    RecalcReason::MaterialColumnNotPositive},
        FailureCase{"fmk 0 with lateral torsional buckling", [](DesignState& s) { s.materials[3].fmk = 0; },
                    RecalcOutcome::Refused, RecalcReason::MaterialColumnNotPositive}),
    caseName);

TEST(RecalcFailure, GuardPassesAtEqualSidesAndZeroLength) {
    DesignState s = defaultProject();
    s.h = s.b;
    s.Ly = 0;
    s.Lz = 0;
    EXPECT_TRUE(recalculate(s).ok());
}

TEST(RecalcFailure, ARefusedStateDoesNotStopTheNextPass) {
    DesignState s = defaultProject();
    s.b = 200;
    s.loadingFlag = kTrue;
    EXPECT_FALSE(recalculate(s).ok());
    EXPECT_EQ(s.lastRecalc.outcome, RecalcOutcome::Refused);
    s.b = 90;
    EXPECT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.loadingFlag, kFalse);
    EXPECT_NEAR(s.Uf_623, 0.42, 0.005);
}

TEST(RecalcTexts, NoticeAndNameOfEveryReason) {
    EXPECT_EQ(RecalcNoticeText({RecalcOutcome::Refused, RecalcReason::GuardHNotBelowB}, false),
              "b > h: results not updated");
    EXPECT_EQ(RecalcNoticeText({RecalcOutcome::Refused, RecalcReason::GuardHNotBelowB}, true),
              "b > h: resultatene er ikke oppdatert");
    EXPECT_EQ(RecalcNoticeText({RecalcOutcome::Completed, RecalcReason::None}, false), "");
    EXPECT_EQ(RecalcReasonName(RecalcReason::GuardHNotBelowB), "guard 2: h >= b");
    EXPECT_EQ(RecalcReasonName(RecalcReason::StepBucklingY), "step: buckling about y");
    EXPECT_EQ(RecalcReasonName(RecalcReason::None), "");

    std::set<std::string> names, english, norwegian;
    const int first = static_cast<int>(RecalcReason::GuardHPositive);
    const int last = static_cast<int>(RecalcReason::StepLTBCheck);
    for (int i = first; i <= last; ++i) {
        const auto r = static_cast<RecalcReason>(i);
        names.insert(RecalcReasonName(r));
        english.insert(RecalcNoticeText({RecalcOutcome::Fault, r}, false));
        norwegian.insert(RecalcNoticeText({RecalcOutcome::Fault, r}, true));
    }
    const std::size_t n = static_cast<std::size_t>(last - first + 1);
    EXPECT_EQ(names.size(), n);
    EXPECT_EQ(english.size(), n);
    EXPECT_EQ(norwegian.size(), n);
    EXPECT_EQ(names.count(""), 0u);
}

}  // namespace
}  // namespace stavrex
