#include "ResponseEnvelope.h"

#include "core/util/JsonReaders.h"

#include "platform/AlertView.h"
#include "platform/ShownText.h"

#include <cmath>
#include <limits>
#include <optional>

namespace envelope {

namespace {

std::optional<int> wholeStatus(const QJsonObject &answer, const QString &key)
{
    const QJsonValue value = answer.value(key);
    if (!json::isNumeric(value))
        return std::nullopt;
    // Out of the integer range is no status at all (a huge number must not wrap around to 0), and neither
    // is a fraction (0.5 must not be cut down to the 0 of success).
    const double number = value.isDouble() ? value.toDouble() : value.toString().trimmed().toDouble();
    if (!std::isfinite(number) || number != std::trunc(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

} // namespace

int status(const QJsonObject &answer, const QString &key)
{
    return wholeStatus(answer, key).value_or(-1);
}

bool hasStatus(const QJsonObject &answer, const QString &key)
{
    return wholeStatus(answer, key).has_value();
}

bool isSuccess(const QJsonObject &answer, const QString &key)
{
    return status(answer, key) == 0;
}

QString message(const QJsonObject &answer)
{
    return platform::shownText(json::text(answer, QStringLiteral("msg")), platform::kAlertMessageMaxChars,
                               platform::kAlertMessageMaxLines);
}

QJsonValue data(const QJsonObject &answer)
{
    return answer.value(QStringLiteral("data"));
}

} // namespace envelope
