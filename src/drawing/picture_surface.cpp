#include "drawing/picture_surface.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QSvgRenderer>

#include "drawing/fonts.h"

namespace stavrex {

namespace {

// A blank image of the given resolution serves as the device that fonts are measured on.
const QImage& metricsDevice(double dpi) {
    static QImage image;
    static double imageDpi = 0;
    if (image.isNull() || imageDpi != dpi) {
        image = QImage(1, 1, QImage::Format_RGB32);
        const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        imageDpi = dpi;
    }
    return image;
}

}  // namespace

void drawImageResource(QPainter& p, const QString& resource, const QRectF& rect) {
    if (resource.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        // The program's own resources do not change while it runs: each of their
        // vector pictures is read once.
        if (!resource.startsWith(QStringLiteral(":/"))) {
            QSvgRenderer svg(resource);
            if (svg.isValid()) svg.render(&p, rect);
            return;
        }
        thread_local std::map<QString, std::unique_ptr<QSvgRenderer>> renderers;
        std::unique_ptr<QSvgRenderer>& svg = renderers[resource];
        if (!svg) svg = std::make_unique<QSvgRenderer>(resource);
        if (svg->isValid()) svg->render(&p, rect);
        return;
    }
    QImage img(resource);
    if (!img.isNull()) p.drawImage(rect, img);
}

QPixmap svgPixmap(const QString& resource, QSize box) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid() || box.isEmpty()) return QPixmap();
    const QSize size = renderer.defaultSize().scaled(box, Qt::KeepAspectRatio);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

QColor qtColour(ColourValue c) {
    return QColor(static_cast<int>(colourRed(c)), static_cast<int>(colourGreen(c)), static_cast<int>(colourBlue(c)));
}

ColourValue colourValue(const QColor& c) {
    return static_cast<ColourValue>(c.red()) | (static_cast<ColourValue>(c.green()) << 8) |
           (static_cast<ColourValue>(c.blue()) << 16);
}

PictureSurface::PictureSurface(QSize pixelSize) : size_(pixelSize) {}

void PictureSurface::Clear() {
    // What was drawn so far lends its laid-out pieces to what is drawn next; a
    // Clear that follows a Clear keeps the older drawing for that.
    if (!items_.empty()) {
        // The pieces laid out afresh are kept by font and text as well (a few
        // hundred at most: the numbers of the last drawings).
        if (layouts_.size() > 512) layouts_.clear();
        for (const Item& it : items_) {
            if (it.kind != Item::Kind::Text || it.laidOutBefore || (it.glyphsDpi == 0 && it.extentDpi == 0)) continue;
            layouts_[layoutKey(it.font, it.text)] = Layout{it.glyphs, it.glyphsDpi, it.extent, it.extentDpi};
        }
        before_.swap(items_);
        items_.clear();
    }
    resetPosition();
}

bool PictureSurface::sameDrawing(const std::vector<Item>& other) const {
    if (other.size() != items_.size()) return false;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].sameAs(other[i])) return false;
    return true;
}

void PictureSurface::drawTextPiece(std::string_view text) {
    Item it;
    it.kind = Item::Kind::Text;
    it.x1 = x_;
    it.y1 = y_;
    it.font = font_;
    it.colour = textColour_;
    it.text = std::string(text);
    // The pictures are redrawn in the same order: the piece at the same place of
    // the drawing before is the one to look at.
    const std::size_t at = items_.size();
    if (at < before_.size() && before_[at].kind == Item::Kind::Text && before_[at].font == it.font &&
        before_[at].text == it.text) {
        it.glyphs = before_[at].glyphs;
        it.glyphsDpi = before_[at].glyphsDpi;
        it.extent = before_[at].extent;
        it.extentDpi = before_[at].extentDpi;
        it.laidOutBefore = true;
    } else if (!layouts_.empty()) {
        const auto known = layouts_.find(layoutKey(it.font, it.text));
        if (known != layouts_.end()) {
            it.glyphs = known->second.glyphs;
            it.glyphsDpi = known->second.glyphsDpi;
            it.extent = known->second.extent;
            it.extentDpi = known->second.extentDpi;
            it.laidOutBefore = true;
        }
    }
    items_.push_back(std::move(it));
}

std::string PictureSurface::layoutKey(const FontSpec& font, const std::string& text) {
    std::string key = font.name;
    key += '\x1f';
    key += std::to_string(font.size);
    key += font.bold ? 'b' : '-';
    key += font.italic ? 'i' : '-';
    key += font.underline ? 'u' : '-';
    key += '\x1f';
    key += text;
    return key;
}

const PictureSurface::MeasuredFont& PictureSurface::measuredFont(const FontSpec& font, double dpi,
                                                                 QPaintDevice* device) const {
    for (const MeasuredFont& f : fonts_)
        if (f.dpi == dpi && f.font == font) return f;
    if (fonts_.size() >= 16) {
        fonts_.clear();
        current_ = nullptr;
    }
    if (fonts_.capacity() < 16) fonts_.reserve(16);  // the entries stay where they are
    const QFont qfont = qtFont(font);
    const QFontMetricsF fm(qfont, device);
    fonts_.push_back(MeasuredFont{font, dpi, qfont, fm, verticalMetrics(font, fm, dpi), {}});
    return fonts_.back();
}

const QFontMetricsF& PictureSurface::metrics() {
    if (current_ == nullptr || current_->font != font_ || current_->dpi != dpi_)
        current_ = &measuredFont(font_, dpi_, &const_cast<QImage&>(metricsDevice(dpi_)));
    return current_->metrics;
}

double PictureSurface::lineHeightPixels() {
    metrics();
    return current_->vertical.height;
}

double PictureSurface::textWidthPixels(std::string_view text) {
    const QFontMetricsF& fm = metrics();
    auto& widths = current_->widths;
    std::string key(text);
    const auto known = widths.find(key);
    if (known != widths.end()) return known->second;
    if (widths.size() >= 1024) widths.clear();
    const double width = fm.horizontalAdvance(displayText(font_, text));
    widths.emplace(std::move(key), width);
    return width;
}

void PictureSurface::DrawLine(double x1, double y1, double x2, double y2, ColourValue colour) {
    Item it;
    it.kind = Item::Kind::Line;
    it.x1 = x1;
    it.y1 = y1;
    it.x2 = x2;
    it.y2 = y2;
    it.colour = colour;
    it.width = lineWidth_;
    items_.push_back(std::move(it));
}

void PictureSurface::DrawImage(const ImageRef& image, double x, double y, double width, double height) {
    Item it;
    it.kind = Item::Kind::Image;
    it.x1 = x;
    it.y1 = y;
    it.x2 = width;
    it.y2 = height;
    it.text = image.resource;
    items_.push_back(std::move(it));
}

void PictureSurface::paint(QPainter& p, QSize target, TextCache cache) const { paintItems(p, target, cache, nullptr); }

void PictureSurface::paintPart(QPainter& p, QSize target, const QRegion& part) const {
    if (part.isEmpty()) return;
    paintItems(p, target, TextCache::Keep, &part);
}

void PictureSurface::paintItems(QPainter& p, QSize target, TextCache cache, const QRegion* part) const {
    const double w = target.width();
    const double h = target.height();
    p.save();
    if (part != nullptr) {
        p.setClipRegion(*part, Qt::IntersectClip);
        p.fillRect(part->boundingRect(), qtColour(background_));
    } else {
        p.fillRect(QRectF(0, 0, w, h), qtColour(background_));
    }
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Fonts are cached between consecutive pieces of the same font.
    FontSpec current;
    bool haveFont = false;
    double ascent = 0;
    double layoutAscent = 0;  // the ascent that QStaticText puts above its baseline
    const double dpi = p.device()->logicalDpiY();
    for (const Item& it : items_) {
        if (part != nullptr && !part->intersects(pieceBounds(it, target))) continue;
        switch (it.kind) {
        case Item::Kind::Text: {
            if (!haveFont || it.font != current) {
                current = it.font;
                haveFont = true;
                const MeasuredFont& f = measuredFont(current, dpi, p.device());
                p.setFont(f.qfont);
                ascent = f.vertical.ascent;
                layoutAscent = f.metrics.ascent();
            }
            p.setPen(qtColour(it.colour));
            const double px = box_.toPixelX(it.x1, w);
            const double py = box_.toPixelY(it.y1, h);
            if (cache == TextCache::Off) {
                p.drawText(QPointF(px, py + ascent), displayText(it.font, it.text));
                break;
            }
            if (it.glyphsDpi != dpi) {
                it.glyphs = QStaticText(displayText(it.font, it.text));
                it.glyphs.setTextFormat(Qt::PlainText);
                it.glyphs.setPerformanceHint(QStaticText::AggressiveCaching);
                it.glyphsDpi = dpi;
            }
            // A static text hangs from its top-left corner, one font ascent above
            // its baseline: placed so that the baseline is where drawText puts it.
            p.drawStaticText(QPointF(px, py + ascent - layoutAscent), it.glyphs);
            break;
        }
        case Item::Kind::Line: {
            QPen pen(qtColour(it.colour));
            pen.setWidth(it.width);
            p.setPen(pen);
            p.drawLine(QPointF(box_.toPixelX(it.x1, w), box_.toPixelY(it.y1, h)),
                       QPointF(box_.toPixelX(it.x2, w), box_.toPixelY(it.y2, h)));
            break;
        }
        case Item::Kind::Image: {
            const double x0 = box_.toPixelX(it.x1, w);
            const double y0 = box_.toPixelY(it.y1, h);
            const double x1 = box_.toPixelX(it.x1 + it.x2, w);
            const double y1 = box_.toPixelY(it.y1 + (box_.height < 0 ? -it.y2 : it.y2), h);
            drawImageResource(p, QString::fromStdString(it.text),
                              QRectF(QPointF(x0, y0), QPointF(x1, y1)).normalized());
            break;
        }
        }
    }
    p.restore();
}

namespace {

// What a piece is, for finding the same piece in another drawing (pieces that
// hash alike are then compared whole).
std::size_t pieceHash(const PictureSurface::Item& it) {
    std::size_t h = std::hash<std::string>()(it.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    for (double v : {it.x1, it.y1, it.x2, it.y2}) mix(std::hash<double>()(v));
    mix(static_cast<std::size_t>(it.kind));
    mix(it.colour);
    mix(static_cast<std::size_t>(it.width));
    mix(std::hash<std::string>()(it.font.name));
    mix(std::hash<double>()(it.font.size));
    mix((it.font.bold ? 1u : 0u) | (it.font.italic ? 2u : 0u) | (it.font.underline ? 4u : 0u));
    return h;
}

// The positions in `seq` of one longest strictly increasing subsequence of it.
std::vector<bool> longestIncreasing(const std::vector<std::size_t>& seq) {
    std::vector<std::size_t> tailAt;  // tailAt[k]: position of the smallest tail of a run of k + 1
    std::vector<std::size_t> previous(seq.size(), SIZE_MAX);
    for (std::size_t i = 0; i < seq.size(); ++i) {
        const auto at = std::lower_bound(tailAt.begin(), tailAt.end(), seq[i],
                                         [&seq](std::size_t pos, std::size_t v) { return seq[pos] < v; });
        if (at != tailAt.begin()) previous[i] = *(at - 1);
        if (at == tailAt.end()) {
            tailAt.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<bool> in(seq.size(), false);
    for (std::size_t i = tailAt.empty() ? SIZE_MAX : tailAt.back(); i != SIZE_MAX; i = previous[i]) in[i] = true;
    return in;
}

}  // namespace

QRect PictureSurface::pieceBounds(const Item& it, QSize target) const {
    const double w = target.width();
    const double h = target.height();
    // Antialiasing and the rounding of positions reach a pixel beyond a piece's
    // outline; the margin is twice that.
    constexpr double kMargin = 2;
    QRectF r;
    switch (it.kind) {
    case Item::Kind::Text: {
        if (it.extentDpi != dpi_) {
            const MeasuredFont& f = measuredFont(it.font, dpi_, &const_cast<QImage&>(metricsDevice(dpi_)));
            const QString text = displayText(it.font, it.text);
            // The ink of the glyphs from the baseline, which lies one ascent below the
            // top of the text box; an underline lies in the line's descent.
            QRectF ink = f.metrics.boundingRect(text);
            if (it.font.underline) {
                ink = ink.united(QRectF(0, -f.metrics.ascent(), f.metrics.horizontalAdvance(text),
                                        f.metrics.ascent() + f.metrics.descent() + f.metrics.lineWidth()));
            }
            it.extent = ink.translated(0, f.vertical.ascent);
            it.extentDpi = dpi_;
        }
        r = it.extent.translated(box_.toPixelX(it.x1, w), box_.toPixelY(it.y1, h));
        break;
    }
    case Item::Kind::Line: {
        const double half = 0.5 * it.width;
        r = QRectF(QPointF(box_.toPixelX(it.x1, w), box_.toPixelY(it.y1, h)),
                   QPointF(box_.toPixelX(it.x2, w), box_.toPixelY(it.y2, h)))
                .normalized()
                .adjusted(-half, -half, half, half);
        break;
    }
    case Item::Kind::Image: {
        r = QRectF(
                QPointF(box_.toPixelX(it.x1, w), box_.toPixelY(it.y1, h)),
                QPointF(box_.toPixelX(it.x1 + it.x2, w), box_.toPixelY(it.y1 + (box_.height < 0 ? -it.y2 : it.y2), h)))
                .normalized();
        break;
    }
    }
    return r.adjusted(-kMargin, -kMargin, kMargin, kMargin).toAlignedRect();
}

QRegion PictureSurface::changedRegion(const std::vector<Item>& before, QSize target) const {
    const std::vector<Item>& now = items_;
    // The pieces drawn alike at the start and at the end are the same pieces.
    std::size_t head = 0;
    while (head < before.size() && head < now.size() && before[head].sameAs(now[head])) ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail].sameAs(now[now.size() - 1 - tail]))
        ++tail;
    const std::size_t oldEnd = before.size() - tail;
    const std::size_t newEnd = now.size() - tail;

    // Between them, each piece drawn now is matched to the same piece drawn before;
    // the matched pieces drawn in the same order as before are unchanged.
    std::vector<std::pair<std::size_t, std::size_t>> olds;  // (hash, index), sorted
    olds.reserve(oldEnd - head);
    for (std::size_t i = head; i < oldEnd; ++i) olds.emplace_back(pieceHash(before[i]), i);
    std::sort(olds.begin(), olds.end());
    std::vector<bool> oldMatched(before.size(), false);
    std::vector<std::size_t> matchedNew;  // the pieces drawn now that were drawn before ...
    std::vector<std::size_t> matchedOld;  // ... and where they were
    QRegion changed;
    for (std::size_t j = head; j < newEnd; ++j) {
        const std::size_t hash = pieceHash(now[j]);
        bool found = false;
        for (auto at = std::lower_bound(olds.begin(), olds.end(), std::make_pair(hash, std::size_t{0}));
             at != olds.end() && at->first == hash; ++at) {
            if (oldMatched[at->second] || !before[at->second].sameAs(now[j])) continue;
            oldMatched[at->second] = true;
            matchedNew.push_back(j);
            matchedOld.push_back(at->second);
            found = true;
            break;
        }
        if (!found) changed += pieceBounds(now[j], target);
    }
    for (std::size_t i = head; i < oldEnd; ++i)
        if (!oldMatched[i]) changed += pieceBounds(before[i], target);
    const std::vector<bool> inOrder = longestIncreasing(matchedOld);
    for (std::size_t k = 0; k < matchedNew.size(); ++k)
        if (!inOrder[k]) changed += pieceBounds(now[matchedNew[k]], target);
    return changed & QRect(QPoint(0, 0), target);
}

PictureSurface PictureSurface::paintingCopy() const {
    PictureSurface copy(size_);
    static_cast<BasicSurface&>(copy) = static_cast<const BasicSurface&>(*this);
    copy.dpi_ = dpi_;
    copy.items_ = items_;
    return copy;
}

QImage PictureSurface::renderImage(QSize size, TextCache cache) const {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    const int dpm = static_cast<int>(dpi_ / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    QPainter p(&img);
    paint(p, size, cache);
    p.end();
    return img;
}

}  // namespace stavrex
