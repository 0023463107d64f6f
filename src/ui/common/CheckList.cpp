#include "CheckList.h"

#include "Tip.h"

#include <QRegularExpression>

namespace kit {

bool checksPass(std::initializer_list<Check> checks)
{
    return checksPass(checks, showTip);
}

bool checksPass(std::initializer_list<Check> checks, const std::function<void(const QString &)> &show)
{
    for (const Check &check : checks) {
        if (!check.passes) {
            if (check.onFailure)
                check.onFailure();
            if (show)
                show(check.message);
            return false;
        }
    }
    return true;
}

bool judgeNum(const QString &text)
{
    // The whole text, as a keypad types it: six ASCII digits and nothing else.
    static const QRegularExpression sixDigits(QRegularExpression::anchoredPattern(QStringLiteral("\\d{6}")));
    return sixDigits.match(text).hasMatch();
}

} // namespace kit
