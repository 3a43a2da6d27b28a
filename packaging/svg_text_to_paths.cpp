// Writes a copy of an SVG image whose text elements are replaced by the outlines of
// their glyphs (a build-time tool), for the printed report: the page then draws the
// sketch's letters as the filled outlines they became in the PDF anyway, and the program
// that writes the report loads no font, asks fontconfig for no fallback faces and lays
// out no text for them.
//
//   stavrex_svg_text_to_paths input.svg output.svg [DEVICE_PIXELS_PER_UNIT [regular|bold]]
//
// A text element is <text ...>characters</text> without nested elements (refused
// otherwise), in an image whose view box is its size. Qt's SVG renderer draws the image at
// the scale it is drawn on the page (it sets the letters for the device's scale), with the
// painter's font of the page (unkerned, unhinted, regular or bold: what a text element does
// not set, the renderer takes from it), and each piece of text becomes the path of the
// glyphs it filled and the outline of the pen's stroke around them, as the PDF writer
// draws them; every other part of the file is copied as it stands.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtMath>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

QString number(double v) {
    QString s = QString::number(v, 'f', 9);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) s.chop(1);
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

QString attribute(const QString& attrs, const QString& name) {
    const QRegularExpression re(QStringLiteral("(?:^|\\s)%1=\"([^\"]*)\"").arg(name));
    const QRegularExpressionMatch m = re.match(attrs);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A paint device that keeps every path drawn on it, in its own coordinates, with the
// outline of the pen's stroke: the SVG renderer draws the image onto it at the page's
// scale, and the paths are taken back to the image's user units, the text's glyphs in
// the font and at the place the renderer chose.
class TextOutlineEngine : public QPaintEngine {
public:
    TextOutlineEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath& path) override {
        const QTransform t = painter()->combinedTransform();
        Drawn drawn{t.map(path), {}};
        const QPen pen = painter()->pen();
        if (pen.style() != Qt::NoPen) drawn.stroke = t.map(QPainterPathStroker(pen).createStroke(path));
        paths.push_back(drawn);
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }
    // A path as drawn (the painter draws a piece of text as the path of its glyphs) and the
    // outline of its pen's stroke, as the PDF writer fills it.
    struct Drawn {
        QPainterPath fill;
        QPainterPath stroke;
    };
    std::vector<Drawn> paths;
};

class TextOutlineDevice : public QPaintDevice {
public:
    explicit TextOutlineDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    TextOutlineEngine& engine() { return engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize size_;
    mutable TextOutlineEngine engine_;
};

QString pathData(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (!d.isEmpty()) d += QStringLiteral("Z");
            d += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isLineTo()) {
            d += QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element to = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(to.x), number(to.y));
            i += 2;
        }
    }
    if (!d.isEmpty()) d += QStringLiteral("Z");
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    double scale = 1;
    if (argc >= 4) scale = std::strtod(argv[3], nullptr);
    const bool bold = argc == 5 && std::strcmp(argv[4], "bold") == 0;
    if (argc < 3 || argc > 5 || !(scale > 0 && scale <= 100) ||
        (argc == 5 && !bold && std::strcmp(argv[4], "regular") != 0)) {
        std::fprintf(stderr, "usage: %s input.svg output.svg [DEVICE_PIXELS_PER_UNIT [regular|bold]]\n", argv[0]);
        return 2;
    }
    // What a text element does not set it takes from the painter's font: on the page, the
    // page face of the piece drawn last (unkerned, unhinted, in its weight).
    QGuiApplication app(argc, argv);
    QFont pageFont;
    pageFont.setKerning(false);
    pageFont.setHintingPreference(QFont::PreferNoHinting);
    pageFont.setBold(bold);
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(in.errorString()));
        return 1;
    }
    const QString svg = QString::fromUtf8(in.readAll());
    const QRegularExpression text(QStringLiteral("<text(\\s[^>]*)>([^<]*)</text>"));
    if (svg.count(QStringLiteral("<text")) != svg.count(text)) {
        std::fprintf(stderr, "%s: a text element holds other elements\n", argv[1]);
        return 1;
    }
    const QRegularExpressionMatch root = QRegularExpression(QStringLiteral("<svg\\b[^>]*>")).match(svg);
    if (!root.hasMatch()) {
        std::fprintf(stderr, "%s: no svg element\n", argv[1]);
        return 1;
    }
    // The whole image as drawn (a piece of text takes the pen that the renderer has in force
    // where it stands), and each text element alone, which tells its path from the others.
    auto draw = [&](const QString& document, std::vector<TextOutlineEngine::Drawn>* paths) {
        QSvgRenderer renderer(document.toUtf8());
        const QRectF box = renderer.viewBoxF();
        if (!renderer.isValid() || box.topLeft() != QPointF(0, 0) || box.size() != QSizeF(renderer.defaultSize()))
            return false;
        const QSizeF pixels = box.size() * scale;
        TextOutlineDevice device(QSize(qCeil(pixels.width()), qCeil(pixels.height())));
        {
            QPainter painter(&device);
            painter.setFont(pageFont);
            renderer.render(&painter, QRectF(QPointF(0, 0), pixels));
        }
        const QTransform back = QTransform::fromScale(1 / scale, 1 / scale);
        for (const TextOutlineEngine::Drawn& d : device.engine().paths)
            paths->push_back({back.map(d.fill), back.map(d.stroke)});
        return true;
    };
    std::vector<TextOutlineEngine::Drawn> whole;
    if (!draw(svg, &whole)) {
        std::fprintf(stderr, "%s: not an image whose view box is its size from 0 0\n", argv[1]);
        return 1;
    }
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = text.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        std::vector<TextOutlineEngine::Drawn> alone;
        draw(root.captured(0) + m.captured(0) + QStringLiteral("</svg>"), &alone);
        const TextOutlineEngine::Drawn* found = nullptr;
        if (alone.size() == 1) {
            for (const TextOutlineEngine::Drawn& p : whole) {
                if (p.fill.elementCount() == alone[0].fill.elementCount() &&
                    (p.fill.boundingRect().topLeft() - alone[0].fill.boundingRect().topLeft()).manhattanLength() <
                        1e-6 &&
                    (p.fill.boundingRect().bottomRight() - alone[0].fill.boundingRect().bottomRight())
                            .manhattanLength() < 1e-6)
                    found = &p;
            }
        }
        if (found == nullptr) {
            std::fprintf(stderr, "%s: the text \"%s\" is not one path of the image\n", argv[1],
                         qPrintable(m.captured(2)));
            return 1;
        }
        const QString d = pathData(found->fill);
        const QString stroke = pathData(found->stroke);
        QString fill = attribute(m.captured(1), QStringLiteral("fill"));
        if (fill.isEmpty()) fill = QStringLiteral("#000000");
        out += svg.mid(from, m.capturedStart() - from);
        // The glyphs filled, then the outline of the pen's stroke around them filled, as the
        // PDF writer draws a piece of the image's text.
        out += QStringLiteral("<path fill=\"%1\" d=\"%2\"/>").arg(fill, d);
        if (!stroke.isEmpty()) out += QStringLiteral("<path fill=\"%1\" d=\"%2\"/>").arg(fill, stroke);
        from = m.capturedEnd();
    }
    out += svg.mid(from);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out.toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
