#pragma once

// What every test of the client says about the platform the same way: the modules its requests name, the
// actions several tests ask about, and the sandbox's demo users (sandbox/seed.json, README "Demo account").
//
//     server().answer(kCas, QStringLiteral("Login"), ScriptedAnswer::ok(QJsonArray{user}));
//     QVERIFY(launchAs(demo::brokerLogin()));
//     UiDriver::type(login->phoneTextField(), demo::kUser.phone);
//     UiDriver::type(login->passWordTextField(), demo::kPassword);
#include <QJsonObject>
#include <QString>

namespace testsupport {

// The modules of the platform's API.
inline const QString kCas = QStringLiteral("Cas");
inline const QString kGoods = QStringLiteral("Goods");
inline const QString kOrder = QStringLiteral("Order");
inline const QString kPay = QStringLiteral("Pay");
inline const QString kSystem = QStringLiteral("System");
inline const QString kTrend = QStringLiteral("Trend");

// The actions that several tests ask about.
inline const QString kMoneyDetail = QStringLiteral("GetUserMoneyDetail"); // Cas: the "我" tab's figures
inline const QString kGate = QStringLiteral("ConfirmInvestment");         // Goods: may the user buy
inline const QString kGoodsDetail = QStringLiteral("GetGoodsDetail");     // Goods
inline const QString kGoodsList = QStringLiteral("GetGoodsList");         // Goods
inline const QString kMakeOrder = QStringLiteral("MakeOrder");            // Order
inline const QString kGetOrderDetail = QStringLiteral("GetOrderDetail");  // Order
inline const QString kMyBankcard = QStringLiteral("MyBankcard");          // Cas: the bound card
inline const QString kWithdraw = QStringLiteral("WithdrawDeposit");       // Cas
inline const QString kSendCode = QStringLiteral("SendCode");              // Cas: an SMS code
inline const QString kGetAgreement = QStringLiteral("GetAgreement");      // System: a page of the server's
inline const QString kGetShare = QStringLiteral("GetShare");              // Cas: the invitation to share

} // namespace testsupport

namespace demo {

struct User
{
    QString id;
    QString phone;
    QString name;

    // The login the device keeps for the user: its "userid", and what the test adds.
    QJsonObject record(QJsonObject more = {}) const
    {
        more.insert(QStringLiteral("userid"), id);
        return more;
    }

    // The login the device keeps once the user has logged in: its "userid" and "phone", and what the test
    // adds.
    QJsonObject login(QJsonObject more = {}) const
    {
        more.insert(QStringLiteral("phone"), phone);
        return record(more);
    }
};

// Every demo user's login password.
inline const QString kPassword = QStringLiteral("qelux123");

// A bound card, a trading password and a referrer: passes every buying rule; no broker.
inline const User kUser{QStringLiteral("10001"), QStringLiteral("13800138000"), QStringLiteral("张三")};
// A broker, the demo user's referrer.
inline const User kBroker{QStringLiteral("10002"), QStringLiteral("13800138001"), QStringLiteral("王经纪")};
// No card, no trading password, no referrer, no real name.
inline const User kNewcomer{QStringLiteral("10004"), QStringLiteral("13800138002"), QString()};
// Applied to become a broker; the review is running.
inline const User kInReview{QStringLiteral("10005"), QStringLiteral("13800138005"), QStringLiteral("赵审核")};
// The review refused the application, with a reason.
inline const User kRefused{QStringLiteral("10006"), QStringLiteral("13800138006"), QStringLiteral("钱重传")};

// The login the device keeps for the broker, marked a broker: the tab "经纪人" opens the broker home.
inline QJsonObject brokerLogin()
{
    return kBroker.record({{QStringLiteral("is_ecoman"), QStringLiteral("1")}});
}

} // namespace demo
