#include "LogMask.h"

#include "platform/AlertView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <iterator>

namespace netlog {

namespace {

// Parts of the server's key names ("pay_pwd", "idcard", "bank_no", "card_no", "token", ...).
const char *const kSensitive[] = {"pwd",      "passw",    "idcard",  "id_card",      "identity", "card_no",
                                  "cardno",   "card_num", "cardnum", "bank_no",      "bankno",   "bank_card",
                                  "bankcard", "secret",   "token",   "bank_account", "session",  "cookie"};

// Parts of the key names that hold a phone number ("phone", "contacts_phone", "mobile", "tel") or a
// referrer, who is named by one: shown with all but their first 3 and last 4 characters masked.
const char *const kPhone[] = {"phone", "mobile", "recommender", "referrer"};
// Whole key words that hold one too ("tel", "user_tel"); as parts they would catch "hotel", "intel".
const char *const kPhoneWords[] = {"tel"};
// Parts of the key names that hold whom and where a person is: names, addresses, contact details.
const char *const kPersonal[] = {"username", "user_name", "realname", "real_name", "truename", "true_name",
                                 "nickname", "nick_name", "person",   "holder",    "addr",     "zip",
                                 "postcode", "post_code", "mail",     "qq",        "wechat",   "weixin"};

const QString kMask = QStringLiteral("******");

bool containsAny(const QString &lower, const char *const *parts, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (lower.contains(QLatin1String(parts[i])))
            return true;
    }
    return false;
}

bool isPhoneKey(const QString &key)
{
    const QString lower = key.toLower();
    if (containsAny(lower, kPhone, std::size(kPhone)))
        return true;
    const QStringList words = lower.split(QLatin1Char('_'));
    for (const char *word : kPhoneWords) {
        if (words.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

bool isPersonalKey(const QString &key)
{
    return containsAny(key.toLower(), kPersonal, std::size(kPersonal));
}

// The first 3 and the last 4 characters, the others as "*": "138****8000". 7 characters or fewer are all
// stars.
QString maskedPhone(const QString &text)
{
    const QString phone = text.trimmed();
    if (phone.size() <= 7)
        return QString(phone.size(), QLatin1Char('*'));
    return phone.left(3) + QString(phone.size() - 7, QLatin1Char('*')) + phone.right(4);
}

// A mainland mobile number standing alone in a text ("已发送至13800138000").
QString maskedPhonesIn(const QString &text)
{
    static const QRegularExpression mobile(
        QStringLiteral("(?<![0-9])(1[3-9][0-9])[0-9]{4}([0-9]{4})(?![0-9])"));
    if (!text.contains(mobile))
        return text;
    QString masked = text;
    return masked.replace(mobile, QStringLiteral("\\1****\\2"));
}

QJsonValue maskedPhoneValue(const QJsonValue &value)
{
    if (value.isString())
        return maskedPhone(value.toString());
    if (value.isDouble())
        return maskedPhone(QString::number(value.toDouble(), 'f', 0));
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = maskedPhoneValue(*it);
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = maskedPhoneValue(it.value());
        return object;
    }
    return value;
}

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
            if (it.value().isNull())
                continue;
            if (isSensitiveKey(it.key()))
                it.value() = kMask;
            else if (isPhoneKey(it.key()))
                it.value() = maskedPhoneValue(it.value());
            else if (isPersonalKey(it.key()))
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
        return platform::shownText(maskedPhonesIn(value.toString()), kValueMaxChars);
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
