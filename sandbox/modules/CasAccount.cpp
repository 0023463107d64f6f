// Module "Cas", the account's way in: login, SMS codes, sign-up and the forgotten password.
//
// Every account, the seeded ones included, lives in the store's accounts, so that sign-ups and new passwords
// last as long as the sandbox does; accounts and codes are found by key, however many there are. Codes are
// not sent anywhere: the one code the sandbox accepts is the seed's "sms_demo_code" (123456 unless the seed
// says otherwise), and only for a phone and purpose a code was asked for, until five wrong ones spend it.
#include "AccountRules.h"
#include "ActionRegistry.h"
#include "Store.h"

#include <QRegularExpression>

namespace {

// The SendCode "action" values; each purpose keeps its own code for a phone.
const QString kRegistration = QStringLiteral("1");
const QString kForgottenPassword = QStringLiteral("2");
const QString kTradingPasswordReset = QStringLiteral("3");

bool isMobile(const QString &phone)
{
    // Eleven digits starting with 1.
    static const QRegularExpression mobile(QStringLiteral("^1\\d{10}$"));
    return mobile.match(phone).hasMatch();
}

// What the client may keep of an account: everything but the passwords.
QJsonObject userRecord(const QJsonObject &account)
{
    QJsonObject record = account;
    record.remove(QStringLiteral("password"));
    record.remove(QStringLiteral("pay_password"));
    return record;
}

} // namespace

QELUX_SANDBOX_MODULE(CasAccount)
{
    registry.add(QStringLiteral("Cas"), QStringLiteral("Login"), [](const sandbox::Call &call) {
        // An unknown phone is refused before any guess is counted, so it cannot lock anything.
        const QJsonObject account = call.store.accountByPhone(call.param(QStringLiteral("phone")));
        if (account.isEmpty())
            return sandbox::refusal(QStringLiteral("该手机号未注册"));
        // The login password is compared as stored text. The result goes to the shared counter, so
        // five wrong passwords in a row lock this user's login for kLockMs.
        const QString why = sandbox::rules::guess(
            call.store, account.value(QStringLiteral("userid")).toString(), sandbox::rules::Secret::Login,
            account.value(QStringLiteral("password")).toString() == call.param(QStringLiteral("password")),
            QStringLiteral("密码错误"));
        if (!why.isEmpty())
            return sandbox::refusal(why);
        // The data is a one-element array holding the account without its passwords.
        return peer::envelope(0, QStringLiteral("登录成功"), QJsonArray{userRecord(account)});
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("SendCode"), [](const sandbox::Call &call) {
        const QString phone = call.param(QStringLiteral("send_to"));
        const QString action = call.param(QStringLiteral("action"));
        if (!isMobile(phone))
            return sandbox::refusal(QStringLiteral("手机号格式不正确"));
        const bool registered = !call.store.accountByPhone(phone).isEmpty();
        if (action == kRegistration && registered)
            return sandbox::refusal(QStringLiteral("该手机号已注册"));
        if ((action == kForgottenPassword || action == kTradingPasswordReset) && !registered)
            return sandbox::refusal(QStringLiteral("该手机号未注册"));
        // Unknown actions are refused only after the registration checks. For example, action "9"
        // on a valid phone gets 参数错误.
        if (action != kRegistration && action != kForgottenPassword && action != kTradingPasswordReset)
            return sandbox::refusal(QStringLiteral("参数错误"));
        // insert replaces any earlier record for this phone and action, which resets its wrong
        // count, spent flag and checked flag; this is how a new code renews a spent one.
        call.store.smsCodes().insert(sandbox::Store::smsCodeKey(phone, action),
                                     QJsonObject{{QStringLiteral("send_to"), phone},
                                                 {QStringLiteral("action"), action},
                                                 {QStringLiteral("checked"), false}});
        return peer::envelope(0, QStringLiteral("验证码已发送"), QJsonArray());
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("CheckCode"), [](const sandbox::Call &call) {
        const QString phone = call.param(QStringLiteral("send_to"));
        const QString action = call.param(QStringLiteral("action"));
        // A wrong code counts here too, so repeated checks can spend the code.
        const QString why =
            sandbox::rules::codeRefusal(call.store, phone, action, call.param(QStringLiteral("code")));
        if (!why.isEmpty())
            return sandbox::refusal(why);
        QJsonObject &code = call.store.smsCodes()[sandbox::Store::smsCodeKey(phone, action)];
        // Signup reads this flag instead of asking for the code again.
        code.insert(QStringLiteral("checked"), true);
        return peer::envelope(0, QString(), QJsonArray());
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("Signup"), [](const sandbox::Call &call) {
        const QString phone = call.param(QStringLiteral("phone"));
        const QString password = call.param(QStringLiteral("password"));
        if (!isMobile(phone))
            return sandbox::refusal(QStringLiteral("手机号格式不正确"));
        if (!call.store.accountByPhone(phone).isEmpty())
            return sandbox::refusal(QStringLiteral("该手机号已注册"));
        const QString codeAt = sandbox::Store::smsCodeKey(phone, kRegistration);
        // A missing record reads as an empty object, so "checked" is false and the sign-up is
        // refused.
        if (!call.store.smsCodes().value(codeAt).value(QStringLiteral("checked")).toBool())
            return sandbox::refusal(QStringLiteral("请先验证手机号"));
        if (!sandbox::rules::isAcceptablePassword(password))
            return sandbox::refusal(QStringLiteral("请输入6-16位,同时包含数字和字母两种"));

        QString parentId = QStringLiteral("0");
        const QString recommender = call.param(QStringLiteral("recommender")).trimmed();
        if (!recommender.isEmpty()) {
            // The recommender is looked up by phone first, then by user code.
            QJsonObject referrer = call.store.accountByPhone(recommender);
            if (referrer.isEmpty())
                referrer = call.store.accountByUserCode(recommender);
            if (referrer.isEmpty())
                return sandbox::refusal(QStringLiteral("推荐人不存在"));
            parentId = referrer.value(QStringLiteral("userid")).toString();
        }

        // Example: if nextId gives 1, the userid is "20001" and the user_code is "QX20001".
        const QString userId = QString::number(20000 + call.store.nextId(QStringLiteral("accounts")).toInt());
        const QJsonObject account{
            {QStringLiteral("userid"), userId},
            {QStringLiteral("phone"), phone},
            {QStringLiteral("password"), password},
            {QStringLiteral("pay_password"), QString()},
            {QStringLiteral("parent_id"), parentId},
            {QStringLiteral("bank_id"), QString()},
            {QStringLiteral("username"), QString()},
            {QStringLiteral("idcard"), QString()},
            {QStringLiteral("pay_pwd"), QString()},
            {QStringLiteral("balance"), QStringLiteral("0.00")},
            {QStringLiteral("is_buy"), QStringLiteral("0")},
            {QStringLiteral("ictime"), sandbox::Store::nowText()},
            {QStringLiteral("user_code"), QString(QStringLiteral("QX") + userId)},
            {QStringLiteral("is_ecoman"), QStringLiteral("0")},
            {QStringLiteral("user_remark"), QString()},
            {QStringLiteral("contacts_person"), QString()},
            {QStringLiteral("contacts_phone"), QString()},
            {QStringLiteral("zip_code"), QString()},
            {QStringLiteral("address"), QString()},
            {QStringLiteral("bank_no"), QString()},
            {QStringLiteral("bank_name"), QString()},
            {QStringLiteral("recommender"), recommender},
        };
        call.store.putAccount(account);
        // The checked code is dropped, so signing up with this phone again would need a new
        // SendCode and CheckCode.
        call.store.smsCodes().remove(codeAt);
        return peer::envelope(0, QStringLiteral("注册成功"), QJsonArray());
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("ForgotPassword"), [](const sandbox::Call &call) {
        const QString phone = call.param(QStringLiteral("phone"));
        const QString password = call.param(QStringLiteral("newpassword"));
        QJsonObject account = call.store.accountByPhone(phone);
        if (account.isEmpty())
            return sandbox::refusal(QStringLiteral("该手机号未注册"));
        // Unlike Signup, this checks the typed code directly, without needing CheckCode's flag; a
        // wrong code is counted against it.
        const QString why = sandbox::rules::codeRefusal(call.store, phone, kForgottenPassword,
                                                        call.param(QStringLiteral("code")));
        if (!why.isEmpty())
            return sandbox::refusal(why);
        if (!sandbox::rules::isAcceptablePassword(password))
            return sandbox::refusal(QStringLiteral("密码格式不正确"));
        account.insert(QStringLiteral("password"), password);
        call.store.putAccount(account);
        // The code is removed after use, so it cannot reset the password a second time.
        call.store.smsCodes().remove(sandbox::Store::smsCodeKey(phone, kForgottenPassword));
        // Clears any login lock and wrong count, so the new password works at once.
        sandbox::rules::forgetGuesses(call.store, account.value(QStringLiteral("userid")).toString(),
                                      sandbox::rules::Secret::Login);
        return peer::envelope(0, QStringLiteral("密码修改成功"), QJsonArray());
    });
}
