// Renders an SVG image to a PNG (a build-time tool).
//
//   stavrex_render_icon input.svg output.png SIZE
//       a square icon of SIZE x SIZE pixels, the drawing stretched over the square;
//   stavrex_render_icon --icon input.svg output.png WxH
//       the pixmap that Qt's SVG icon gives when asked for WxH: the drawing's own
//       size fitted into WxH (proportions kept), on a transparent ground.
//
// The icons hold no text, so no application object (and no platform) is needed.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// "SIZE" or "WxH", each 1..4096; an invalid size when it is neither.
QSize parseSize(const char* text, bool square) {
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    long h = w;
    if (!square) {
        if (*end != 'x') return QSize();
        h = std::strtol(end + 1, &end, 10);
    }
    if (*end != '\0' || w < 1 || w > 4096 || h < 1 || h > 4096) return QSize();
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s input.svg output.png SIZE\n"
                 "       %s --icon input.svg output.png WxH\n",
                 program, program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    enum class Kind { Square, Icon } kind = Kind::Square;
    int first = 1;
    if (argc == 5 && std::strcmp(argv[1], "--icon") == 0) {
        kind = Kind::Icon;
        first = 2;
    } else if (argc != 4) {
        return usage(argv[0]);
    }
    const char* input = argv[first];
    const char* output = argv[first + 1];
    const QSize size = parseSize(argv[first + 2], kind == Kind::Square);
    if (!size.isValid()) {
        std::fprintf(stderr, "the size must be %s, each 1..4096, not %s\n", kind == Kind::Square ? "SIZE" : "WxH",
                     argv[first + 2]);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(input));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read the SVG image %s\n", input);
        return 1;
    }
    QImage image;
    switch (kind) {
        case Kind::Square: {
            image = QImage(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
            break;
        }
        case Kind::Icon: {
            // As Qt's SVG icon engine renders a pixmap: the default size scaled to fit,
            // the drawing over the whole image.
            QSize fitted = renderer.defaultSize();
            if (!fitted.isNull()) fitted.scale(size, Qt::KeepAspectRatio);
            if (fitted.isEmpty()) {
                std::fprintf(stderr, "the SVG image %s has no size to fit into %s\n", input, argv[first + 2]);
                return 1;
            }
            image = QImage(fitted, QImage::Format_ARGB32_Premultiplied);
            image.fill(0x00000000);
            QPainter painter(&image);
            renderer.render(&painter);
            break;
        }
    }
    if (!image.save(QString::fromLocal8Bit(output), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", output);
        return 1;
    }
    return 0;
}
