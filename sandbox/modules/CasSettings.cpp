// Module "Cas", the settings list and its editors: the account as the list shows it, the login password,
// the trading password (set, change, reset with an SMS code), the contact details and the referrer.
//
// The accounts are the table "accounts" that the login's actions keep (seeded from the demo users on first
// use). The trading password travels as the MD5 of its text and is kept so under "pay_password"; a seeded
// clear text there is compared by its MD5. Like the login's record, nothing of it is ever answered.
#include "AccountRules.h"
#include "ActionRegistry.h"
#include "Store.h"

namespace {

// The purpose key for this file's SMS codes, passed to rules::codeRefusal and to Store::smsCodeKey
// so that the checked code and the removed code are the same entry.
const QString kTradingPasswordReset = QStringLiteral("3");

// The checks every new trading password passes: two equal digests.
QString newPayPasswordRefusal(const sandbox::Call &call)
{
    // The client sends the new trading password as a digest, so rules::isDigest decides its form;
    // the repeat must match it character for character.
    const QString payPwd = call.param(QStringLiteral("pay_pwd"));
    if (!sandbox::rules::isDigest(payPwd))
        return QStringLiteral("请正确设置6位纯数字密码");
    if (payPwd != call.param(QStringLiteral("repeatpay_pwd")))
        return QStringLiteral("两次密码不一致");
    return QString();
}

// The account arrives as a copy, so the two inserts only reach the table through putAccount.
// Setting "pay_pwd" to "1" is what makes ConfirmInvestment answer is_pay_pwd 1.
void storePayPassword(sandbox::Store &store, QJsonObject account, const QString &digest)
{
    account.insert(QStringLiteral("pay_password"), digest);
    account.insert(QStringLiteral("pay_pwd"), QStringLiteral("1"));
    store.putAccount(account);
}

} // namespace

QELUX_SANDBOX_MODULE(CasSettings)
{
    // Only the listed fields plus the card flag are answered, so neither the login password nor
    // "pay_password" ever leaves. QJsonValue::toString turns any non-string stored value into an
    // empty string.
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetUserInfo"), [](const sandbox::Call &call) {
        QJsonObject account = call.account();
        if (account.isEmpty())
            return call.unknownUser();
        QJsonObject info;
        for (const char *key : {"phone", "idcard", "username", "address", "zip_code", "contacts_person",
                                "contacts_phone", "bank_no", "recommender"})
            info.insert(QLatin1String(key), account.value(QLatin1String(key)).toString());
        info.insert(QStringLiteral("is_tiecard"), sandbox::rules::hasCard(account) ? 1 : 0);
        return peer::envelope(0, QString(), info);
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("ResetPassword"), [](const sandbox::Call &call) {
        QJsonObject account = call.account();
        if (account.isEmpty())
            return call.unknownUser();
        // The old password is compared as clear text with the stored "password". rules::guess gets
        // the user, the Login secret and whether it matched, and a non-empty result is the refusal
        // to send.
        const QString wrong = sandbox::rules::guess(
            call.store, account.value(QStringLiteral("userid")).toString(), sandbox::rules::Secret::Login,
            account.value(QStringLiteral("password")).toString() == call.param(QStringLiteral("oldpassword")),
            QStringLiteral("原密码错误"));
        if (!wrong.isEmpty())
            return sandbox::refusal(wrong);
        const QString password = call.param(QStringLiteral("newpassword"));
        if (!sandbox::rules::isAcceptablePassword(password))
            return sandbox::refusal(QStringLiteral("请输入含有字母和数字6-16位"));
        // The new login password is stored as the text the client sent.
        account.insert(QStringLiteral("password"), password);
        call.store.putAccount(account);
        return peer::envelope(0, QStringLiteral("密码修改成功"), QJsonArray());
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("SetPaypwd"), [](const sandbox::Call &call) {
        QJsonObject account = call.account();
        if (account.isEmpty())
            return call.unknownUser();
        // Setting works only once; after that the trading password changes through ResetPaypwd or
        // ForgotPaypwd.
        if (sandbox::rules::hasPayPassword(account))
            return sandbox::refusal(QStringLiteral("交易密码已设置"));
        const QString why = newPayPasswordRefusal(call);
        if (!why.isEmpty())
            return sandbox::refusal(why);
        storePayPassword(call.store, account, call.param(QStringLiteral("pay_pwd")));
        return peer::envelope(0, QStringLiteral("设置成功"), QJsonArray());
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("ResetPaypwd"), [](const sandbox::Call &call) {
        QJsonObject account = call.account();
        if (account.isEmpty())
            return call.unknownUser();
        // The old trading password is checked against the user named by the "userid" parameter,
        // before the new one's form is looked at.
        const QString wrong = sandbox::rules::tradingPasswordRefusal(
            call.store, call.param(QStringLiteral("userid")), call.param(QStringLiteral("oldpay_pwd")),
            QStringLiteral("原交易密码错误"));
        if (!wrong.isEmpty())
            return sandbox::refusal(wrong);
        const QString why = newPayPasswordRefusal(call);
        if (!why.isEmpty())
            return sandbox::refusal(why);
        storePayPassword(call.store, account, call.param(QStringLiteral("pay_pwd")));
        return peer::envelope(0, QStringLiteral("修改成功"), QJsonArray());
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("ForgotPaypwd"), [](const sandbox::Call &call) {
        QJsonObject account = call.account();
        if (account.isEmpty())
            return call.unknownUser();
        const QString phone = account.value(QStringLiteral("phone")).toString();
        // The code must have been issued to the account's own phone under this file's purpose key.
        const QString wrongCode = sandbox::rules::codeRefusal(call.store, phone, kTradingPasswordReset,
                                                              call.param(QStringLiteral("code")));
        if (!wrongCode.isEmpty())
            return sandbox::refusal(wrongCode);
        // The ID-card number is optional; when given it must be the account's.
        if (call.request.form.contains(QStringLiteral("test_idcard")) &&
            call.param(QStringLiteral("test_idcard")).trimmed() !=
                account.value(QStringLiteral("idcard")).toString())
            return sandbox::refusal(QStringLiteral("身份证号码不正确"));
        // The new password is checked only after the code and the ID card pass. A wrong form
        // therefore refuses without using up the code.
        const QString why = newPayPasswordRefusal(call);
        if (!why.isEmpty())
            return sandbox::refusal(why);
        storePayPassword(call.store, account, call.param(QStringLiteral("pay_pwd")));
        // The code is removed only after the new password is stored, so it cannot reset the
        // password a second time.
        call.store.smsCodes().remove(sandbox::Store::smsCodeKey(phone, kTradingPasswordReset));
        // A successful reset clears the wrong trading-password guesses recorded for this user.
        sandbox::rules::forgetGuesses(call.store, call.param(QStringLiteral("userid")),
                                      sandbox::rules::Secret::Trading);
        return peer::envelope(0, QStringLiteral("重置成功"), QJsonArray());
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("UpdateInfo"), [](const sandbox::Call &call) {
        QJsonObject account = call.account();
        if (account.isEmpty())
            return call.unknownUser();
        QJsonObject echo;
        // All four fields are overwritten on every call. A form that sends only some of them still
        // writes the others with whatever call.param gives for them, trimmed. The echo returns
        // exactly what was stored.
        for (const char *key : {"address", "zip_code", "contacts_person", "contacts_phone"}) {
            const QString value = call.param(QLatin1String(key)).trimmed();
            account.insert(QLatin1String(key), value);
            echo.insert(QLatin1String(key), value);
        }
        call.store.putAccount(account);
        return peer::envelope(0, QStringLiteral("修改成功"), echo);
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("UpdateRecommender"), [](const sandbox::Call &call) {
        QJsonObject account = call.account();
        if (account.isEmpty())
            return call.unknownUser();
        // Trimming means an entry of only spaces counts as empty and is refused.
        const QString recommender = call.param(QStringLiteral("recommender")).trimmed();
        if (recommender.isEmpty())
            return sandbox::refusal(QStringLiteral("请输入手机号码或者邀请码"));
        // A phone or an invitation code of another user, as at sign-up.
        QJsonObject referrer = call.store.accountByPhone(recommender);
        if (referrer.isEmpty())
            referrer = call.store.accountByUserCode(recommender);
        if (referrer.isEmpty())
            return sandbox::refusal(QStringLiteral("推荐人不存在"));
        // Self-referral is detected by comparing the referrer's userid with the "userid"
        // parameter.
        if (referrer.value(QStringLiteral("userid")).toString() == call.param(QStringLiteral("userid")))
            return sandbox::refusal(QStringLiteral("不能填写自己为推荐人"));
        // The text the client entered is stored, whether phone or code, not the referrer's userid.
        account.insert(QStringLiteral("recommender"), recommender);
        call.store.putAccount(account);
        return peer::envelope(0, QStringLiteral("修改成功"),
                              QJsonObject{{QStringLiteral("recommender"), recommender}});
    });
}
