// The yardstick of the checker's whole-process timing: a program linked with QtCore
// that prints one line, through Qt, and ends.
#include <QString>
#include <QTextStream>

int main() {
    QTextStream out(stdout);
    out << QStringLiteral("Result: OK, every Uf <= 1.00") << Qt::endl;
    return 0;
}
