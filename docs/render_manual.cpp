// Renders one manual from its Markdown source to a PDF, at build time.
//
//   stavrex_render_manual <source.md> <output.pdf> <title> [<image folder>...]
//
// Images are written in the source as ![caption](name); a name is looked up
// beside the source first, then in each image folder given. A picture that is not
// found is left out with its caption, so that a manual builds before every
// screenshot exists. Pictures wider than the text are scaled down to its width.
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

namespace {

QString readUtf8(const QString& path, bool* ok) {
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? QString::fromUtf8(f.readAll()) : QString();
}

// Replaces every image name by the absolute path of the file found, or drops the
// image (and the rest of its line's markup) when none exists.
QString resolveImages(const QString& markdown, const QStringList& folders) {
    static const QRegularExpression image(QStringLiteral(R"(!\[([^\]]*)\]\(([^)\s]+)\))"));
    QString out;
    qsizetype last = 0;
    auto it = image.globalMatch(markdown);
    while (it.hasNext()) {
        const auto m = it.next();
        out += markdown.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        QString found;
        for (const QString& folder : folders) {
            const QString candidate = QDir(folder).filePath(m.captured(2));
            if (QFileInfo::exists(candidate)) {
                found = QFileInfo(candidate).absoluteFilePath();
                break;
            }
        }
        // The Markdown reader drops a picture whose caption is empty, so every
        // picture gets at least its file name as caption.
        const QString caption = m.captured(1).isEmpty() ? QFileInfo(found).fileName() : m.captured(1);
        if (!found.isEmpty()) out += QStringLiteral("![%1](%2)").arg(caption, QUrl::fromLocalFile(found).toString());
    }
    out += markdown.mid(last);
    return out;
}

// Loads every picture into the document (vector pictures rasterised at four times
// their size, so that they stay sharp on paper) and limits it to `maxWidth`
// pixels at 96 dpi, keeping its proportions.
void loadImages(QTextDocument& doc, double maxWidth) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat()) continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString path = QUrl(format.name()).toLocalFile();
            QImageReader reader(path);
            QSize size = reader.size();
            if (!size.isValid()) {
                std::fprintf(stderr, "stavrex_render_manual: cannot read image %s\n", qPrintable(path));
                continue;
            }
            const bool vector = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
            if (vector) reader.setScaledSize(size * 4);
            const QImage image = reader.read();
            if (image.isNull()) continue;
            doc.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            if (size.width() > maxWidth) size = QSize(int(maxWidth), int(size.height() * maxWidth / size.width()));
            format.setWidth(size.width());
            format.setHeight(size.height());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: stavrex_render_manual <source.md> <output.pdf> <title> [<image folder>...]\n");
        return 2;
    }
    const QString source = args.at(1);
    const QString output = args.at(2);
    const QString title = args.at(3);

    bool ok = false;
    const QString markdown = readUtf8(source, &ok);
    if (!ok) {
        std::fprintf(stderr, "stavrex_render_manual: cannot read %s\n", qPrintable(source));
        return 1;
    }
    QStringList folders{QFileInfo(source).absolutePath()};
    for (int i = 4; i < args.size(); ++i) folders << args.at(i);

    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setMetaInformation(QTextDocument::DocumentTitle, title);
    doc.setMarkdown(resolveImages(markdown, folders), QTextDocument::MarkdownDialectGitHub);
    loadImages(doc, 600);

    QDir().mkpath(QFileInfo(output).absolutePath());
    const QString partial = output + QStringLiteral(".part");
    {
        QPdfWriter writer(partial);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Stavrex"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        doc.print(&writer);
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        std::fprintf(stderr, "stavrex_render_manual: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
