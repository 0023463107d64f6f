#include "LogMask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace netlog {

namespace {

// Parts of the server's key names ("pay_pwd", "idcard", "bank_no", "card_no", ...).
const char *const kSensitive[] = {"pwd",     "passw",     "idcard",   "id_card",     "identity",
                                  "card_no", "cardno",    "card_num", "cardnum",     "bank_no",
                                  "bankno",  "bank_card", "bankcard", "bank_account"};

const QString kMask = QStringLiteral("******");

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
            if (isSensitiveKey(it.key()) && !it.value().isNull() && !it.value().isObject() &&
                !it.value().isArray())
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
    return value;
}

QString describe(const QJsonValue &value)
{
    const QJsonValue shown = masked(value);
    if (shown.isObject())
        return QString::fromUtf8(QJsonDocument(shown.toObject()).toJson(QJsonDocument::Indented)).trimmed();
    if (shown.isArray())
        return QString::fromUtf8(QJsonDocument(shown.toArray()).toJson(QJsonDocument::Indented)).trimmed();
    return shown.toVariant().toString();
}

} // namespace netlog
