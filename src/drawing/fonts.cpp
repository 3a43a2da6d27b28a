#include "drawing/fonts.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <thread>

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QStringList>

namespace stavrex {

namespace {

const char* const kWineFontDirs[] = {"/usr/share/wine/fonts", "/usr/lib/wine/fonts", "/opt/wine/fonts"};

bool g_tried = false;
bool g_tahoma = false;

// Greek letters under the Latin letters of the Symbol font's encoding.
QChar symbolGreek(char32_t c) {
    static const char16_t upper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'ϑ', u'Κ', u'Λ', u'Μ',
                                       u'Ν', u'Ο', u'Π', u'Θ', u'Ρ', u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
    static const char16_t lower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ϕ', u'κ', u'λ', u'μ',
                                       u'ν', u'ο', u'π', u'θ', u'ρ', u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
    if (c >= U'A' && c <= U'Z') return QChar(upper[c - U'A']);
    if (c >= U'a' && c <= U'z') return QChar(lower[c - U'a']);
    return QChar(static_cast<char16_t>(c));
}

// The size a font is drawn in: 8 points when none is given.
double pointSizeOf(const FontSpec& font) { return font.size > 0 ? font.size : 8; }

}  // namespace

Preload preloadFontConfiguration() {
    return Preload{[] { FcInit(); }};
}

namespace {

// The load of startLoadingFontConfiguration, joined by the first font registration or
// at the end of the process.
struct ConfigurationLoad {
    std::mutex lock;
    std::thread thread;
    ~ConfigurationLoad() { finish(); }
    void finish() {
        const std::lock_guard<std::mutex> hold(lock);
        if (thread.joinable()) thread.join();
    }
};

ConfigurationLoad& configurationLoad() {
    static ConfigurationLoad load;
    return load;
}

}  // namespace

void startLoadingFontConfiguration() {
    ConfigurationLoad& load = configurationLoad();
    const std::lock_guard<std::mutex> hold(load.lock);
    if (!load.thread.joinable()) load.thread = std::thread([] { FcInit(); });
}

bool registerApplicationFonts() {
    if (g_tried) return g_tahoma;
    if (QGuiApplication::instance() == nullptr) return false;  // try again once there is one
    configurationLoad().finish();
    g_tried = true;
    for (const char* dir : kWineFontDirs) {
        const QString base = QString::fromLatin1(dir);
        const QString regular = base + QStringLiteral("/tahoma.ttf");
        if (!QFile::exists(regular)) continue;
        // Only the regular face: Wine's tahomabd.ttf is wider but hardly heavier at
        // 8 points, so the bold pieces (headings, verdicts) would not read as bold.
        // Qt emboldens the regular face instead and keeps its advances.
        const int id = QFontDatabase::addApplicationFont(regular);
        if (id >= 0) {
            g_tahoma = true;
            break;
        }
    }
    if (!g_tahoma) g_tahoma = QFontDatabase::families().contains(QStringLiteral("Tahoma"));
    return g_tahoma;
}

bool isSymbolFontName(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<int>(name.size()))
               .compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0;
}

QString mappedFamily(std::string_view name) {
    const QString n = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    if (n.compare(QStringLiteral("Tahoma"), Qt::CaseInsensitive) == 0) {
        return registerApplicationFonts() ? QStringLiteral("Tahoma") : QStringLiteral("DejaVu Sans");
    }
    if (n.compare(QStringLiteral("Times New Roman"), Qt::CaseInsensitive) == 0 || isSymbolFontName(name)) {
        return QStringLiteral("Liberation Serif");
    }
    if (n.compare(QStringLiteral("arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
    return n;
}

namespace {

// A font of the given face for a font of the drawing surface, with DejaVu Sans behind it.
QFont fontOfFamily(const QString& family, const FontSpec& font) {
    QFont f;
    f.setFamilies(QStringList{family, QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(pointSizeOf(font));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setKerning(false);  // keep widths the sum of the advances, as the fixed layouts expect
    return f;
}

}  // namespace

QFont qtFont(const FontSpec& font) {
    registerApplicationFonts();
    return fontOfFamily(mappedFamily(font.name), font);
}

namespace {

// One page face added to the application's fonts. The faces are stored uncompressed in
// the resources, so the font database is given their bytes where they lie rather than a
// copy read through a file (some 3 MB for the eight).
bool registerPageFace(const QString& path) {
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                         static_cast<qsizetype>(resource.size()));
        return QFontDatabase::addApplicationFontFromData(bytes) >= 0;
    }
    return QFontDatabase::addApplicationFont(path) >= 0;
}

// The eight page faces, registered once and together (by whichever thread first draws a
// page): each face added makes the font database start afresh at its next use.
bool registerPageFonts() {
    static std::mutex lock;
    static bool tried = false;
    static bool registered = false;
    const std::lock_guard<std::mutex> hold(lock);
    if (tried) return registered;
    if (QGuiApplication::instance() == nullptr) return false;  // try again once there is one
    configurationLoad().finish();
    tried = true;
    registered = true;
    for (const char* family : {"Serif", "Sans"}) {
        for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
            const QString path =
                QStringLiteral(":/page_fonts/StavrexPage%1-%2.ttf").arg(QLatin1String(family), QLatin1String(style));
            if (!registerPageFace(path)) registered = false;
        }
    }
    return registered;
}

}  // namespace

QFont pageFont(const FontSpec& font) {
    // The page face takes the place of its Liberation face, which has the same characters.
    // Those names need neither Tahoma nor its registration.
    const QString family = mappedFamily(font.name);
    QString pageFamily;
    if (family == QStringLiteral("Liberation Serif"))
        pageFamily = QStringLiteral("Stavrex Page Serif");
    else if (family == QStringLiteral("Liberation Sans"))
        pageFamily = QStringLiteral("Stavrex Page Sans");
    if (pageFamily.isEmpty() || !registerPageFonts()) return qtFont(font);
    QFont f = fontOfFamily(pageFamily, font);
    // The page face alone: a family named behind it has Qt ask fontconfig for the whole
    // sorted list of fallback faces as each font is first loaded (a sort over every face
    // of the system, per face and style). Without it the list is asked for only when a
    // piece holds a character that the page face lacks, and it starts with DejaVu Sans
    // all the same (fontconfig's first face for a family it does not alias).
    f.setFamilies(QStringList{pageFamily});
    // The page is laid out in the faces' design advances and the PDF holds their outlines
    // as drawn: hinting them for the device would change nothing on the page, and loading
    // every glyph hinted made the first page slower.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString displayText(const FontSpec& font, std::string_view utf8) {
    const QString s = QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
    if (!isSymbolFontName(font.name)) return s;
    QString out;
    out.reserve(s.size());
    for (QChar c : s) out.append(symbolGreek(c.unicode()));
    return out;
}

VerticalMetrics verticalMetrics(const FontSpec& font, const QFontMetricsF& metrics, double dpiY) {
    if (mappedFamily(font.name) == QStringLiteral("Tahoma")) {
        const double em = pointSizeOf(font) * dpiY / 72.0;
        return {em * 2049.0 / 2048.0, em * (2049.0 + 423.0) / 2048.0};
    }
    return {metrics.ascent(), metrics.height()};
}

}  // namespace stavrex
