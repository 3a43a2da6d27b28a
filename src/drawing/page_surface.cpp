#include "drawing/page_surface.h"

#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>
#include <QThread>

#include "drawing/fonts.h"
#include "drawing/picture_surface.h"

namespace stavrex {

// One font on a device of one resolution: the Qt font resolved for the device,
// its metrics, its ascent and line height, and the pieces of text already laid
// out in it and measured, by their UTF-8 text.
struct PageFont {
    PageFont(const FontSpec& s, QPaintDevice* device)
        : requested(s), dpiY(device->logicalDpiY()), font(pageFont(s), device), metrics(font, device) {
        const VerticalMetrics vm = verticalMetrics(requested, metrics, dpiY);
        ascent = vm.ascent;
        lineHeight = vm.height;
    }
    FontSpec requested;
    int dpiY;
    QFont font;
    QFontMetricsF metrics;
    double ascent = 0;
    double lineHeight = 0;
    std::unordered_map<std::string, std::unique_ptr<QTextLayout>> layouts;
    std::unordered_map<std::string, double> widths;
};

namespace {

// Pieces kept per font before its store starts afresh: a report page holds a few
// hundred, and the numbers of other projects must not make the store grow without end.
constexpr std::size_t kPiecesPerFont = 512;

// The kept fonts of this thread. The main thread's are let go while the application
// object is still there (their fonts and layouts hold the toolkit's font engines).
std::vector<std::unique_ptr<PageFont>>& keptFonts() {
    thread_local std::vector<std::unique_ptr<PageFont>> fonts;
    return fonts;
}

bool g_releaseRegistered = false;

void releaseKeptFonts() {
    keptFonts().clear();
    g_releaseRegistered = false;
}

PageFont& keptFont(const FontSpec& requested, QPaintDevice* device) {
    std::vector<std::unique_ptr<PageFont>>& fonts = keptFonts();
    const int dpiY = device->logicalDpiY();
    for (const std::unique_ptr<PageFont>& f : fonts)
        if (f->dpiY == dpiY && f->requested == requested) return *f;
    if (!g_releaseRegistered && QCoreApplication::instance() != nullptr &&
        QCoreApplication::instance()->thread() == QThread::currentThread()) {
        qAddPostRoutine(releaseKeptFonts);
        g_releaseRegistered = true;
    }
    fonts.push_back(std::make_unique<PageFont>(requested, device));
    return *fonts.back();
}

// The piece laid out on one line as QPainter::drawText lays it out (no wrapping, in
// the painter's direction), its glyphs kept for drawing again.
QTextLayout& laidOut(PageFont& f, std::string_view utf8, const QString& text, const QPainter& painter) {
    const Qt::LayoutDirection direction = painter.layoutDirection();
    std::string key(1, static_cast<char>('0' + static_cast<int>(direction)));
    key.append(utf8);
    auto found = f.layouts.find(key);
    if (found != f.layouts.end()) return *found->second;
    if (f.layouts.size() >= kPiecesPerFont) f.layouts.clear();
    auto layout = std::make_unique<QTextLayout>(text, f.font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return *f.layouts.emplace(std::move(key), std::move(layout)).first->second;
}

// Whether a piece can be drawn from a kept layout with the same result as
// QPainter::drawText: one line without tabs (drawText steps over a tab by its own
// rule), not underlined (drawText puts the underline under the unrounded baseline,
// the layout under the baseline rounded to 1/64 pixel).
bool layoutDrawable(const FontSpec& font, const QString& text) {
    return !font.underline && !text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n'));
}

}  // namespace

PageSurface::PageSurface(QPainter& painter, QRectF pageRect, TextCache cache)
    : painter_(painter), rect_(pageRect), cache_(cache) {
    if (rect_.isEmpty()) rect_ = QRectF(painter_.viewport());
    // The page box of the report; the print job sets it again.
    SetScale(0, 290, 200, 0);
}

QPointF PageSurface::toDevice(double x, double y) const {
    return QPointF(rect_.left() + box_.toPixelX(x, rect_.width()), rect_.top() + box_.toPixelY(y, rect_.height()));
}

void PageSurface::Clear() {
    painter_.fillRect(rect_, qtColour(background_));
    resetPosition();
}

PageFont& PageSurface::currentFont() {
    if (fontEntry_ == nullptr || fontEntry_->requested != font_) fontEntry_ = &keptFont(font_, painter_.device());
    return *fontEntry_;
}

void PageSurface::drawTextPiece(std::string_view text) {
    PageFont& f = currentFont();
    const QString shown = displayText(font_, text);
    if (shown.isEmpty()) return;
    painter_.setPen(qtColour(textColour_));
    const QPointF at = toDevice(x_, y_);
    const double baseline = at.y() + f.ascent;
    // The painter keeps the font of the last piece, as the pictures drawn after it
    // take what they do not set themselves from the painter's font.
    if (painterFont_ != &f || cache_ == TextCache::Off) {
        painter_.setFont(f.font);
        painterFont_ = &f;
    }
    if (cache_ == TextCache::Off || !layoutDrawable(font_, shown)) {
        painter_.drawText(QPointF(at.x(), baseline), shown);
        return;
    }
    QTextLayout& layout = laidOut(f, text, shown, painter_);
    // drawText puts the baseline at the position taken to 1/64 pixel towards zero;
    // the layout puts it at its top taken so, plus the line's ascent (a whole number
    // of 1/64 pixels). The top is chosen so that both land on the same 1/64.
    const double lineAscent64 = std::round(layout.lineAt(0).ascent() * 64);
    const double top = (std::trunc(baseline * 64) - lineAscent64) / 64;
    layout.draw(&painter_, QPointF(at.x(), top));
}

double PageSurface::lineHeightPixels() { return currentFont().lineHeight; }

double PageSurface::textWidthPixels(std::string_view text) {
    PageFont& f = currentFont();
    if (cache_ == TextCache::Off) return f.metrics.horizontalAdvance(displayText(font_, text));
    const std::string key(text);
    auto found = f.widths.find(key);
    if (found != f.widths.end()) return found->second;
    if (f.widths.size() >= kPiecesPerFont) f.widths.clear();
    const double width = f.metrics.horizontalAdvance(displayText(font_, text));
    f.widths.emplace(key, width);
    return width;
}

void PageSurface::DrawLine(double x1, double y1, double x2, double y2, ColourValue colour) {
    QPen pen(qtColour(colour));
    pen.setWidth(lineWidth_);
    painter_.setPen(pen);
    painter_.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void PageSurface::DrawImage(const ImageRef& image, double x, double y, double width, double height) {
    // (x, y) is the top-left corner; the rectangle extends width to the right and height downwards.
    const QPointF a = toDevice(x, y);
    const QPointF b = toDevice(x + width, box_.height < 0 ? y - height : y + height);
    drawImageResource(painter_, QString::fromStdString(image.resource), QRectF(a, b).normalized());
}

}  // namespace stavrex
