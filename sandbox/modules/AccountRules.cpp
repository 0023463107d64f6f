/*
 * Decides the account rules that several modules share and keeps their counters in the store's
 * records. A wrong SMS or card-payment code is counted on that code's own record until the code is
 * spent. Wrong login or trading passwords are counted per user and per secret under
 * "password_guesses", until a lock timed by the sandbox's clock runs out. The other functions are
 * plain checks on a string or an account object. withdrawalsThisMonth counts the ledger's
 * withdrawal rows of the current month.
 */
#include "AccountRules.h"

#include "Ledger.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRegularExpression>

namespace sandbox::rules {

namespace {

const QString kGuesses = QStringLiteral("password_guesses");

QString guessKey(const QString &userId, Secret secret)
{
    // Keeps the login and trading counts of one user under separate keys, so a lock on one secret
    // leaves the other usable.
    return userId + (secret == Secret::Login ? QStringLiteral("\nlogin") : QStringLiteral("\ntrading"));
}

qint64 nowMs()
{
    // Locks run on the sandbox's clock, not the machine's, so moving the sandbox clock moves when
    // a lock ends.
    return Store::now().toMSecsSinceEpoch();
}

// The wrong codes typed against each card payment's code, by the payment's number.
const QString kPaymentCodes = QStringLiteral("payment_codes");

// Checks a typed code against the record of the code sent, counting it there when it is wrong.
QString countedCode(QJsonObject &sent, bool right, const QString &wrong)
{
    // The spent flag is checked before `right`, so a spent code refuses even the right code until
    // its record is replaced or removed.
    if (sent.value(QStringLiteral("spent")).toBool())
        return codeSpentMessage();
    if (right)
        return QString();
    // Example with kWrongCodesBeforeSpent at 5: wrong codes 1 to 4 are stored and return `wrong`;
    // the fifth sets "spent" instead and leaves "wrong" at 4.
    const int wrongCodes = sent.value(QStringLiteral("wrong")).toInt() + 1;
    if (wrongCodes >= kWrongCodesBeforeSpent) {
        sent.insert(QStringLiteral("spent"), true);
        return codeSpentMessage();
    }
    sent.insert(QStringLiteral("wrong"), wrongCodes);
    return wrong;
}

} // namespace

bool isAcceptablePassword(const QString &password)
{
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    // Example: "abc123" passes, "abcdef" fails for lack of a digit, and "a1" fails for being too
    // short.
    return password.size() >= 6 && password.size() <= 16 && password.contains(letter) &&
           password.contains(digit);
}

QString demoCode(const Store &store)
{
    const QString code = store.seed().value(QStringLiteral("sms_demo_code")).toString();
    // A "sms_demo_code" that is missing, empty or not a JSON string reads as empty here and also
    // falls back to 123456.
    return code.isEmpty() ? QStringLiteral("123456") : code;
}

QString codeSpentMessage()
{
    return QStringLiteral("验证码错误次数过多，请重新获取");
}

QString codeRefusal(Store &store, const QString &phone, const QString &action, const QString &code)
{
    const auto sent = store.smsCodes().find(Store::smsCodeKey(phone, action));
    if (sent == store.smsCodes().end())
        return QStringLiteral("请先获取验证码");
    // `sent` points into the store's hash, so countedCode's changes to the record persist for the
    // next try. The typed code is trimmed before it is compared.
    return countedCode(*sent, code.trimmed() == demoCode(store), QStringLiteral("验证码错误"));
}

QString paymentCodeRefusal(Store &store, const QString &payment, const QString &code, const QString &wrong)
{
    // operator[] creates an empty record for a payment seen for the first time, so its count
    // starts at zero.
    return countedCode(store.records(kPaymentCodes)[payment], code == demoCode(store), wrong);
}

void renewPaymentCode(Store &store, const QString &payment)
{
    // Removing the record clears both the wrong count and the spent flag.
    store.records(kPaymentCodes).remove(payment);
}

bool isDigest(const QString &text)
{
    static const QRegularExpression digest(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{32}")));
    // Anchored, so the whole text must be exactly 32 lower-case hex characters; an upper-case
    // digest fails.
    return digest.match(text).hasMatch();
}

bool payPasswordMatches(const QJsonObject &account, const QString &digest)
{
    const QString stored = account.value(QStringLiteral("pay_password")).toString();
    // An empty stored password or an empty digest never matches, not even the MD5 of an empty
    // text.
    if (stored.isEmpty() || digest.isEmpty())
        return false;
    if (isDigest(stored))
        return stored == digest;
    return QString::fromLatin1(QCryptographicHash::hash(stored.toUtf8(), QCryptographicHash::Md5).toHex()) ==
           digest;
}

bool hasPayPassword(const QJsonObject &account)
{
    return !account.value(QStringLiteral("pay_password")).toString().isEmpty();
}

bool hasCard(const QJsonObject &account)
{
    // Read through QVariant so that a numeric "bank_id" such as 0 becomes the text "0" and counts
    // as unbound.
    const QString bankId = account.value(QStringLiteral("bank_id")).toVariant().toString();
    return !bankId.isEmpty() && bankId != QLatin1String("0");
}

QString lockedMessage()
{
    return QStringLiteral("密码错误次数过多，请15分钟后再试");
}

QString guess(Store &store, const QString &userId, Secret secret, bool matches, const QString &wrong)
{
    QHash<QString, QJsonObject> &guesses = store.records(kGuesses);
    const QString key = guessKey(userId, secret);
    const QJsonObject record = guesses.value(key);
    const qint64 lockedUntil = record.value(QStringLiteral("locked_until")).toInteger();
    // The lock is checked before `matches`, so even a right guess is refused while it lasts.
    if (lockedUntil > nowMs())
        return lockedMessage();
    if (matches) {
        guesses.remove(key);
        return QString();
    }
    // A lock that has run out starts a new count.
    const int wrongInARow = (lockedUntil > 0 ? 0 : record.value(QStringLiteral("wrong")).toInt()) + 1;
    if (wrongInARow >= kGuessesBeforeLock) {
        // The lock record replaces the count. Example: a fifth wrong guess at time T stores
        // locked_until T + 900000.
        guesses.insert(key, QJsonObject{{QStringLiteral("locked_until"), nowMs() + kLockMs}});
        return lockedMessage();
    }
    guesses.insert(key, QJsonObject{{QStringLiteral("wrong"), wrongInARow}});
    return wrong;
}

QString tradingPasswordRefusal(Store &store, const QString &userId, const QString &digest,
                               const QString &wrong)
{
    // An account with no "pay_password" never matches, so every guess against it counts as wrong.
    return guess(store, userId, Secret::Trading, payPasswordMatches(store.accountById(userId), digest),
                 wrong);
}

void forgetGuesses(Store &store, const QString &userId, Secret secret)
{
    store.records(kGuesses).remove(guessKey(userId, secret));
}

int withdrawalsThisMonth(Store &store, const QString &userId)
{
    // Only rows whose "ctime" text starts with this "yyyy-MM" prefix count, so a ctime in another
    // format is never counted.
    const QString month = Store::now().toString(QStringLiteral("yyyy-MM"));
    int count = 0;
    for (const QJsonValue &entry : ledger::entries(store, userId)) {
        const QJsonObject row = entry.toObject();
        // A row counts only when its name is exactly "提现".
        if (row.value(QStringLiteral("name")).toString() == QStringLiteral("提现") &&
            row.value(QStringLiteral("ctime")).toString().startsWith(month))
            ++count;
    }
    return count;
}

} // namespace sandbox::rules
