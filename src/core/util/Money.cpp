#include "core/util/Money.h"

namespace util {

QString yuanToFen(const QString &yuan)
{
    const QString text = yuan.trimmed();
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return {};
    auto digitsOnly = [](const QString &part) {
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    if (!digitsOnly(whole) || !digitsOnly(fraction))
        return {};
    QString fen = whole + QString(fraction + QStringLiteral("00")).left(2);
    while (fen.size() > 1 && fen.front() == QLatin1Char('0'))
        fen.remove(0, 1);
    return fen;
}

} // namespace util
