// The yardstick of the checker's --pdf as a whole process: a Qt program that writes an
// A4 PDF of one page with one line of text in one face (Liberation Serif, as the
// system's font configuration finds it), and ends.
//
//     pdf_one_face OUT.pdf
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 3.5, 5, 3.5),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) return 1;
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(12);
    painter.setFont(font);
    painter.drawText(QPointF(600, 600), QStringLiteral("Result: OK, every Uf <= 1.00"));
    return painter.end() ? 0 : 1;
}
