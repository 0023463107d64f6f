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

const QString kAccounts = QStringLiteral("accounts");
const QString kTradingPasswordReset = QStringLiteral("3");

QJsonArray &accounts(sandbox::Store &store)
{
    QJsonArray &table = store.table(kAccounts);
    if (table.isEmpty())
        table = store.users();
    return table;
}

int accountIndex(sandbox::Store &store, const QString &userId)
{
    const QJsonArray &table = accounts(store);
    for (int i = 0; i < table.size(); ++i) {
        if (!userId.isEmpty() && table.at(i).toObject().value(QStringLiteral("userid")).toString() == userId)
            return i;
    }
    return -1;
}

QJsonObject refusal(const QString &msg)
{
    return peer::envelope(1, msg, QJsonArray());
}

// The checks every new trading password passes: two equal digests.
QString newPayPasswordRefusal(const sandbox::Call &call)
{
    const QString payPwd = call.param(QStringLiteral("pay_pwd"));
    if (!sandbox::rules::isDigest(payPwd))
        return QStringLiteral("请正确设置6位纯数字密码");
    if (payPwd != call.param(QStringLiteral("repeatpay_pwd")))
        return QStringLiteral("两次密码不一致");
    return QString();
}

void storePayPassword(sandbox::Store &store, int index, const QString &digest)
{
    QJsonArray &table = accounts(store);
    QJsonObject account = table.at(index).toObject();
    account.insert(QStringLiteral("pay_password"), digest);
    account.insert(QStringLiteral("pay_pwd"), QStringLiteral("1"));
    table.replace(index, account);
}

} // namespace

QELUX_SANDBOX_MODULE(CasSettings)
{
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetUserInfo"), [](const sandbox::Call &call) {
        const int index = accountIndex(call.store, call.param(QStringLiteral("userid")));
        if (index < 0)
            return refusal(QStringLiteral("用户不存在"));
        const QJsonObject account = accounts(call.store).at(index).toObject();
        QJsonObject info;
        for (const char *key : {"phone", "idcard", "username", "address", "zip_code", "contacts_person",
                                "contacts_phone", "bank_no", "recommender"})
            info.insert(QLatin1String(key), account.value(QLatin1String(key)).toString());
        info.insert(QStringLiteral("is_tiecard"), sandbox::rules::hasCard(account) ? 1 : 0);
        return peer::envelope(0, QString(), info);
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("ResetPassword"), [](const sandbox::Call &call) {
        const int index = accountIndex(call.store, call.param(QStringLiteral("userid")));
        if (index < 0)
            return refusal(QStringLiteral("用户不存在"));
        QJsonArray &table = accounts(call.store);
        QJsonObject account = table.at(index).toObject();
        const QString wrong = sandbox::rules::guess(
            call.store, account.value(QStringLiteral("userid")).toString(), sandbox::rules::Secret::Login,
            account.value(QStringLiteral("password")).toString() == call.param(QStringLiteral("oldpassword")),
            QStringLiteral("原密码错误"));
        if (!wrong.isEmpty())
            return refusal(wrong);
        const QString password = call.param(QStringLiteral("newpassword"));
        if (!sandbox::rules::isAcceptablePassword(password))
            return refusal(QStringLiteral("请输入含有字母和数字6-16位"));
        account.insert(QStringLiteral("password"), password);
        table.replace(index, account);
        return peer::envelope(0, QStringLiteral("密码修改成功"), QJsonArray());
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("SetPaypwd"), [](const sandbox::Call &call) {
        const int index = accountIndex(call.store, call.param(QStringLiteral("userid")));
        if (index < 0)
            return refusal(QStringLiteral("用户不存在"));
        if (sandbox::rules::hasPayPassword(accounts(call.store).at(index).toObject()))
            return refusal(QStringLiteral("交易密码已设置"));
        const QString why = newPayPasswordRefusal(call);
        if (!why.isEmpty())
            return refusal(why);
        storePayPassword(call.store, index, call.param(QStringLiteral("pay_pwd")));
        return peer::envelope(0, QStringLiteral("设置成功"), QJsonArray());
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("ResetPaypwd"), [](const sandbox::Call &call) {
        const int index = accountIndex(call.store, call.param(QStringLiteral("userid")));
        if (index < 0)
            return refusal(QStringLiteral("用户不存在"));
        const QString wrong = sandbox::rules::tradingPasswordRefusal(
            call.store, call.param(QStringLiteral("userid")), call.param(QStringLiteral("oldpay_pwd")),
            QStringLiteral("原交易密码错误"));
        if (!wrong.isEmpty())
            return refusal(wrong);
        const QString why = newPayPasswordRefusal(call);
        if (!why.isEmpty())
            return refusal(why);
        storePayPassword(call.store, index, call.param(QStringLiteral("pay_pwd")));
        return peer::envelope(0, QStringLiteral("修改成功"), QJsonArray());
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("ForgotPaypwd"), [](const sandbox::Call &call) {
        const int index = accountIndex(call.store, call.param(QStringLiteral("userid")));
        if (index < 0)
            return refusal(QStringLiteral("用户不存在"));
        const QJsonObject account = accounts(call.store).at(index).toObject();
        const QString phone = account.value(QStringLiteral("phone")).toString();
        const QString wrongCode = sandbox::rules::codeRefusal(call.store, phone, kTradingPasswordReset,
                                                              call.param(QStringLiteral("code")));
        if (!wrongCode.isEmpty())
            return refusal(wrongCode);
        // The ID-card number is optional; when given it must be the account's.
        if (call.request.form.contains(QStringLiteral("test_idcard")) &&
            call.param(QStringLiteral("test_idcard")).trimmed() !=
                account.value(QStringLiteral("idcard")).toString())
            return refusal(QStringLiteral("身份证号码不正确"));
        const QString why = newPayPasswordRefusal(call);
        if (!why.isEmpty())
            return refusal(why);
        storePayPassword(call.store, index, call.param(QStringLiteral("pay_pwd")));
        call.store.smsCodes().remove(sandbox::Store::smsCodeKey(phone, kTradingPasswordReset));
        sandbox::rules::forgetGuesses(call.store, call.param(QStringLiteral("userid")),
                                      sandbox::rules::Secret::Trading);
        return peer::envelope(0, QStringLiteral("重置成功"), QJsonArray());
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("UpdateInfo"), [](const sandbox::Call &call) {
        const int index = accountIndex(call.store, call.param(QStringLiteral("userid")));
        if (index < 0)
            return refusal(QStringLiteral("用户不存在"));
        QJsonArray &table = accounts(call.store);
        QJsonObject account = table.at(index).toObject();
        QJsonObject echo;
        for (const char *key : {"address", "zip_code", "contacts_person", "contacts_phone"}) {
            const QString value = call.param(QLatin1String(key)).trimmed();
            account.insert(QLatin1String(key), value);
            echo.insert(QLatin1String(key), value);
        }
        table.replace(index, account);
        return peer::envelope(0, QStringLiteral("修改成功"), echo);
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("UpdateRecommender"), [](const sandbox::Call &call) {
        const int index = accountIndex(call.store, call.param(QStringLiteral("userid")));
        if (index < 0)
            return refusal(QStringLiteral("用户不存在"));
        const QString recommender = call.param(QStringLiteral("recommender")).trimmed();
        if (recommender.isEmpty())
            return refusal(QStringLiteral("请输入手机号码或者邀请码"));
        // A phone or an invitation code of another user, as at sign-up.
        QJsonObject referrer = call.store.accountByPhone(recommender);
        if (referrer.isEmpty())
            referrer = call.store.accountByUserCode(recommender);
        if (referrer.isEmpty())
            return refusal(QStringLiteral("推荐人不存在"));
        if (referrer.value(QStringLiteral("userid")).toString() == call.param(QStringLiteral("userid")))
            return refusal(QStringLiteral("不能填写自己为推荐人"));
        QJsonArray &table = accounts(call.store);
        QJsonObject account = table.at(index).toObject();
        account.insert(QStringLiteral("recommender"), recommender);
        table.replace(index, account);
        return peer::envelope(0, QStringLiteral("修改成功"),
                              QJsonObject{{QStringLiteral("recommender"), recommender}});
    });
}
