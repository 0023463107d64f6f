#include "LogMask.h"

#include "platform/AlertView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace netlog {

namespace {

// Parts of the server's key names ("pay_pwd", "idcard", "bank_no", "card_no", "token", ...).
const char *const kSensitive[] = {"pwd",      "passw",    "idcard",  "id_card",      "identity", "card_no",
                                  "cardno",   "card_num", "cardnum", "bank_no",      "bankno",   "bank_card",
                                  "bankcard", "secret",   "token",   "bank_account", "session",  "cookie"};

const QString kMask = QStringLiteral("******");

// A logged text value keeps its first 500 characters; a whole logged answer its first 16,000.
constexpr int kValueMaxChars = 500;
constexpr int kLogMaxChars = 16000;

} // namespace

bool isSensitiveKey(const QString &key)
{
    const QString lower = key.toLower();
    for (const char *part : kSensitive) {
        if (lower.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

QJsonValue masked(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Whatever a masked key holds - a text, a number, a list of cards, an object - is masked whole.
            if (isSensitiveKey(it.key()) && !it.value().isNull())
                it.value() = kMask;
            else
                it.value() = masked(it.value());
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = masked(*it);
        return array;
    }
    if (value.isString())
        return platform::shownText(value.toString(), kValueMaxChars);
    return value;
}

QString describe(const QJsonValue &value)
{
    const QJsonValue shown = masked(value);
    QString text;
    if (shown.isObject())
        text = QString::fromUtf8(QJsonDocument(shown.toObject()).toJson(QJsonDocument::Indented)).trimmed();
    else if (shown.isArray())
        text = QString::fromUtf8(QJsonDocument(shown.toArray()).toJson(QJsonDocument::Indented)).trimmed();
    else
        text = shown.toVariant().toString();
    if (text.size() > kLogMaxChars)
        text = text.left(kLogMaxChars) +
               QStringLiteral("… (%1 more characters)").arg(text.size() - kLogMaxChars);
    return text;
}

QString describeAnswer(const QString &app, const QString &action, const QJsonObject &answer)
{
    if (app == QLatin1String("Pay") && action == QLatin1String("Certificate") &&
        answer.contains(QStringLiteral("data"))) {
        QJsonObject shown = answer;
        shown.insert(QStringLiteral("data"), kMask);
        return describe(shown);
    }
    return describe(answer);
}

} // namespace netlog
