// The JSON output under a C locale with a decimal comma: Qt sets the C locale from
// the environment (LANG=nb_NO.UTF-8) as soon as --pdf or --pictures start it, and
// numbers written through printf would then read "0,42".
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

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

float floatOfBits(std::uint32_t bits) {
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The text of a Single by its definition: the fewest significant digits (%g of 1 to 9)
// that read back as the same Single.
std::string fewestDigitsByTrying(float v) {
    char buf[64];
    std::to_chars_result r{};
    for (int p = 1; p <= 9; ++p) {
        r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, p);
        float back = 0;
        std::from_chars(buf, r.ptr, back);
        if (back == v) break;
    }
    return std::string(buf, r.ptr);
}

TEST(JsonNumbers, HaveTheFewestDigitsThatReadBackAndReadAsTheirDecimal) {
    // Every power of two (the narrower interval below them), a dense run across 1.0 and
    // across the subnormals, and random bit patterns.
    std::vector<float> values;
    for (std::uint32_t e = 0; e < 255; ++e) values.push_back(std::ldexp(1.0f, static_cast<int>(e) - 149));
    for (std::uint32_t bits = 0x3F7FF000u; bits < 0x3F801000u; ++bits) values.push_back(floatOfBits(bits));
    for (std::uint32_t bits = 1; bits < 0x2000u; ++bits) values.push_back(floatOfBits(bits));
    std::mt19937 random(1995);
    for (int i = 0; i < 400000; ++i) values.push_back(floatOfBits(static_cast<std::uint32_t>(random())));
    int compared = 0;
    for (const float v : values) {
        for (const float x : {v, -v}) {
            if (!std::isfinite(x)) continue;
            const std::string text = jsonNumber(x);
            const double d = x;
            const bool whole = d == std::floor(d) && std::fabs(d) < 1e15;
            if (!whole) {
                ASSERT_EQ(text, fewestDigitsByTrying(x)) << std::hexfloat << x;
            }
            const JsonNumberValue read = jsonNumberValue(x);
            ASSERT_FALSE(read.null);
            ASSERT_EQ(read.whole, whole) << text;
            ASSERT_EQ(read.value, std::strtod(text.c_str(), nullptr)) << text;
            ++compared;
        }
    }
    EXPECT_GT(compared, 800000);
    EXPECT_TRUE(jsonNumberValue(std::nanf("")).null);
    EXPECT_TRUE(jsonNumberValue(INFINITY).null);
}

}  // namespace
}  // namespace stavrex::cli
