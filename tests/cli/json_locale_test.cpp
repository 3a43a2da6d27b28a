// The JSON output under a C locale with a decimal comma: Qt sets the C locale from
// the environment (LANG=nb_NO.UTF-8) as soon as --pdf or --pictures start it, and
// numbers written through printf would then read "0,42".
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cli/check_column.h"
#include "cli/check_output.h"

namespace stavrex::cli {
namespace {

// Switches LC_NUMERIC to a locale with a decimal comma for the life of the object:
// an installed one, or Norwegian built with localedef from the locale sources into a
// temporary folder (LOCPATH), as a fresh system has only C.UTF-8.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        for (const char* name : {"nb_NO.UTF-8", "nb_NO.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"})
            if (use(name)) return;
        if (!dir_.isValid()) return;
        const QString made = dir_.filePath("nb_NO.UTF-8");
        if (QProcess::execute("localedef", {"-i", "nb_NO", "-f", "UTF-8", made}) > 1) return;  // 1: warnings only
        setenv("LOCPATH", dir_.path().toLocal8Bit().constData(), 1);
        if (!use("nb_NO.UTF-8")) unsetenv("LOCPATH");
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    bool active() const { return active_; }

private:
    bool use(const char* name) {
        active_ = std::setlocale(LC_NUMERIC, name) != nullptr && *std::localeconv()->decimal_point == ',';
        return active_;
    }
    QTemporaryDir dir_;
    bool active_ = false;
};

TEST(JsonNumbers, KeepTheirDecimalPointUnderADecimalCommaLocale) {
    CheckData data;
    ASSERT_TRUE(loadCheckData(std::getenv("STAVREX_BUILD_SHARE"), data, nullptr));
    const CheckResult r = checkColumn(data, CommandLine{});
    std::ostringstream inC;
    writeCheckJson(inC, data, r);

    const DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma (localedef and the locales package)";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 0.42);
    ASSERT_EQ(std::string(printed), "0,42");  // the fault this guards against

    std::ostringstream inComma;
    writeCheckJson(inComma, data, r);
    EXPECT_EQ(inComma.str(), inC.str());
    struct Case {
        float v;
        const char* json;
    };
    const Case cases[] = {{0.42f, "0.42"},   {1.3f, "1.3"},        {20.0f, "20"},          {-0.0f, "-0"},
                          {1e-05f, "1e-05"}, {1.5e20f, "1.5e+20"}, {std::nanf(""), "null"}};
    for (const Case& c : cases) EXPECT_EQ(jsonNumber(c.v), c.json);
}

}  // namespace
}  // namespace stavrex::cli
