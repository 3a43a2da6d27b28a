// Renders one manual from its Markdown source to a PDF, at build time.
//
//   stavrex_render_manual <source.md> <output.pdf> <title> [<image folder>...]
//
// Images are written in the source as ![caption](name); a name is looked up
// beside the source first, then in each image folder given. A picture that is not
// found is left out with its caption, so that a manual builds before every
// screenshot exists. Pictures wider than the text are scaled down to its width.
#include <cstdio>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QHashSeed>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QScreen>
#include <QMarginsF>
#include <QScopedPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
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

// A copy of the document laid out on the page as QTextDocument::print lays it out
// (2 cm margins, the printer's page as the page size).
QTextDocument* pagedCopy(const QTextDocument& doc, QPagedPaintDevice& printer) {
    QTextDocument* copy = doc.clone();
    for (QTextBlock from = doc.firstBlock(), to = copy->firstBlock(); from.isValid() && to.isValid();
         from = from.next(), to = to.next())
        to.layout()->setFormats(from.layout()->formats());
    copy->documentLayout()->setPaintDevice(&printer);
    // The screen's resolution, in which print() gives its margins.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpiX = screen ? qRound(screen->logicalDotsPerInchX()) : 96;
    const qreal dpiY = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    const qreal horizontal = int((2 / 2.54) * dpiX);
    const qreal vertical = int((2 / 2.54) * dpiY);
    QTextFrameFormat root = copy->rootFrame()->frameFormat();
    root.setLeftMargin(horizontal);
    root.setRightMargin(horizontal);
    root.setTopMargin(vertical);
    root.setBottomMargin(vertical);
    copy->rootFrame()->setFrameFormat(root);
    copy->setPageSize(QSizeF(printer.width(), printer.height()));
    return copy;
}

// Moves to the next page every heading that would stand alone at the foot of a
// page, and every short table that a page end would cut in two (a picture in one
// of its cells would otherwise part from the text of its row).
void keepTogether(QTextDocument& doc, QPagedPaintDevice& printer) {
    for (int round = 0; round < 100; ++round) {
        QScopedPointer<QTextDocument> copy(pagedCopy(doc, printer));
        QAbstractTextDocumentLayout* layout = copy->documentLayout();
        const qreal pageHeight = copy->pageSize().height();
        auto pageOf = [pageHeight](qreal y) { return int(y / pageHeight); };
        auto firstLineTop = [layout](const QTextBlock& b) {
            const QRectF r = layout->blockBoundingRect(b);
            const QTextLayout* l = b.layout();
            return l && l->lineCount() > 0 ? r.top() + l->lineAt(0).y() : r.top();
        };
        auto lastLineBottom = [layout](const QTextBlock& b) {
            const QRectF r = layout->blockBoundingRect(b);
            const QTextLayout* l = b.layout();
            if (!l || l->lineCount() == 0) return r.bottom();
            const QTextLine last = l->lineAt(l->lineCount() - 1);
            return r.top() + last.y() + last.height();
        };

        int moveBlock = -1;  // position of a heading to move
        QTextTable* moveTable = nullptr;
        for (QTextBlock b = copy->firstBlock(); b.isValid() && moveBlock < 0 && !moveTable; b = b.next()) {
            if (QTextTable* table = qobject_cast<QTextTable*>(copy->frameAt(b.position()))) {
                if (b.position() == table->firstPosition()) {
                    const QRectF r = layout->frameBoundingRect(table);
                    if (pageOf(r.top()) != pageOf(r.bottom() - 1) && r.height() < 0.6 * pageHeight) moveTable = table;
                }
            }
            if (moveTable || b.blockFormat().headingLevel() == 0) continue;
            const QTextBlock next = b.next();
            if (!next.isValid()) continue;
            if (pageOf(lastLineBottom(b) - 1) != pageOf(firstLineTop(next))) moveBlock = b.position();
        }
        if (moveBlock < 0 && !moveTable) return;

        if (moveTable) {
            // The same table of the original: the first cell's position is shared.
            QTextTable* original = qobject_cast<QTextTable*>(doc.frameAt(moveTable->firstPosition()));
            if (!original) return;
            // A heading that introduces the table, with at most two paragraphs
            // between them, goes with it, unless it already opens its page;
            // otherwise the table alone moves.
            QTextBlock before = copy->findBlock(moveTable->firstPosition() - 1);
            for (int step = 0; step < 3 && before.isValid(); ++step, before = before.previous()) {
                if (before.blockFormat().headingLevel() == 0) continue;
                const qreal top = firstLineTop(before);
                if (top - pageOf(top) * pageHeight > 0.15 * pageHeight) moveBlock = before.position();
                break;
            }
            if (moveBlock < 0) {
                QTextTableFormat f = original->format();
                if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) return;
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                original->setFormat(f);
                continue;
            }
        }
        QTextBlock block = doc.findBlock(moveBlock);
        QTextBlockFormat f = block.blockFormat();
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) return;
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(f);
    }
}

// The PDF writer stamps the document with the time it was made; a build that gives
// SOURCE_DATE_EPOCH (reproducible builds) gets that time instead, so that two builds of
// the same sources give the same bytes. The stamp keeps its length, and so the offsets
// of the file's cross-reference table.
bool stampCreationDate(const QString& path, const QByteArray& epoch) {
    bool number = false;
    const qint64 seconds = epoch.trimmed().toLongLong(&number);
    if (!number || seconds < 0) {
        std::fprintf(stderr, "stavrex_render_manual: SOURCE_DATE_EPOCH is not a number of seconds: %s\n",
                     epoch.constData());
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray pdf = f.readAll();
    f.close();
    const QByteArray key("/CreationDate (D:");
    const qsizetype at = pdf.indexOf(key);
    const QByteArray stamp =
        QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    if (at < 0 || stamp.size() != 14 || pdf.size() < at + key.size() + 14) return at < 0;
    pdf.replace(at + key.size(), 14, stamp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(pdf) == pdf.size() && f.flush();
}

}  // namespace

int main(int argc, char** argv) {
    // The fonts are written in the order of a hash table: the same order in every run.
    QHashSeed::setDeterministicGlobalSeed();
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
        writer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
        keepTogether(doc, writer);
        doc.print(&writer);
    }
    if (const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH"); !epoch.isEmpty() && !stampCreationDate(partial, epoch)) {
        std::fprintf(stderr, "stavrex_render_manual: cannot stamp %s\n", qPrintable(partial));
        QFile::remove(partial);
        return 1;
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        std::fprintf(stderr, "stavrex_render_manual: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
