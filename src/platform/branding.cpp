#include "platform/branding.h"

#include <QFile>

namespace stavrex {

Branding defaultBranding() {
    Branding b;
    b.notice = QStringLiteral("Results must be checked by a qualified engineer.");
    b.noticeNor = QStringLiteral("Resultatene må kontrolleres av en kvalifisert ingeniør.");
    b.webAddress = QStringLiteral("https://www.example.org/stavrex");
    b.mailAddress = QStringLiteral("stavrex@example.org");
    return b;
}

Branding readBranding(const QString& path) {
    Branding b = defaultBranding();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return b;
    // The file is small and ours; a line longer than this is not a value.
    constexpr qint64 kMaxBytes = 64 * 1024;
    const QString text = QString::fromUtf8(file.read(kMaxBytes));
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (value.isEmpty()) continue;
        if (key == QLatin1String("notice"))
            b.notice = value;
        else if (key == QLatin1String("notice[nb]"))
            b.noticeNor = value;
        else if (key == QLatin1String("web"))
            b.webAddress = value;
        else if (key == QLatin1String("mail"))
            b.mailAddress = value.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ? value.mid(7) : value;
    }
    return b;
}

const Branding& branding() {
    static const Branding b = readBranding(QStringLiteral(":/branding/branding.ini"));
    return b;
}

}  // namespace stavrex
