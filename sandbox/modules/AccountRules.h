// The account's rules that several modules check: the passwords (their form, the trading password's
// digest, how many wrong guesses an account takes), the SMS code, the bound card and the free withdrawals.
// Each is decided here once, so that two actions can never tell a user two different things.
#pragma once

#include "Store.h"

#include <QJsonObject>
#include <QString>

namespace sandbox::rules {

// The login password's form: 6 to 16 characters with both letters and digits.
bool isAcceptablePassword(const QString &password);

// The one SMS code the sandbox accepts: the seed's "sms_demo_code", 123456 unless the seed says otherwise.
QString demoCode(const Store &store);

// Wrong codes that spend a code sent: from then on every code is refused, the right one too, until a new one
// is asked for. Six digits are guessed in a million tries, not in five.
constexpr int kWrongCodesBeforeSpent = 5;
QString codeSpentMessage();
// "" when the typed code fits a code sent to the phone for the purpose ("action"), else the refusal. A wrong
// code counts against the code sent (SendCode sends a new one).
QString codeRefusal(Store &store, const QString &phone, const QString &action, const QString &code);
// The same for the code of a started card payment, by the payment's number: `wrong` for a wrong code.
QString paymentCodeRefusal(Store &store, const QString &payment, const QString &code, const QString &wrong);
// A new code was sent for the card payment: its wrong codes are forgotten.
void renewPaymentCode(Store &store, const QString &payment);

// A lower-case hex MD5, as the trading password travels.
bool isDigest(const QString &text);
// The trading password is kept as the MD5 of its text under "pay_password"; a seeded clear text is compared
// by its MD5.
bool payPasswordMatches(const QJsonObject &account, const QString &digest);
bool hasPayPassword(const QJsonObject &account);

// A card is bound once the account carries a "bank_id" other than "" and "0".
bool hasCard(const QJsonObject &account);

// The secrets whose guesses are counted, each on its own.
enum class Secret { Login, Trading };

// Wrong guesses in a row that lock a secret, and for how long.
constexpr int kGuessesBeforeLock = 5;
constexpr qint64 kLockMs = 15 * 60 * 1000;

// Checks a guess of the account's secret, `matches` telling whether it was right. "" when it may go on; else
// the refusal: `wrong` for a wrong guess, the lock's message once kGuessesBeforeLock wrong ones came in a
// row, and for any guess, right or wrong, until kLockMs of the sandbox's clock have passed since. A right
// guess starts the count again.
QString guess(Store &store, const QString &userId, Secret secret, bool matches, const QString &wrong);
// A guess of the account's trading password (`digest`, its MD5 as it travels), counted as guess() counts it:
// "" when it may go on, else the refusal, `wrong` for a wrong guess. Every action that takes the trading
// password asks here, so that its guesses add up whichever screen they come from.
QString tradingPasswordRefusal(Store &store, const QString &userId, const QString &digest,
                               const QString &wrong = QStringLiteral("交易密码错误"));
// Forgets the wrong guesses and the lock: the secret was set anew through the SMS code.
void forgetGuesses(Store &store, const QString &userId, Secret secret);

// What a locked secret answers.
QString lockedMessage();

// The user's withdrawals in the current month of the platform's calendar: the first kFreeWithdrawals cost
// nothing.
constexpr int kFreeWithdrawals = 2;
int withdrawalsThisMonth(Store &store, const QString &userId);

} // namespace sandbox::rules
