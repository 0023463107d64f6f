#pragma once

// The records the platform answers with, as the tests write them: one builder each, with what the tests
// vary as parameters.
//
//     server().answer(kGoods, QStringLiteral("GetGoodsDetail"), ScriptedAnswer::ok(demo::product()));
//     server().answer(kCas, QStringLiteral("GetUserMoneyDetail"), ScriptedAnswer::ok(demo::meFigures()));
//     server().answer(kCas, QStringLiteral("GetRecordLog"), ScriptedAnswer::ok(demo::page(1, 1, rows)));
#include "Demo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace demo {

// A product as the order confirmation is given it: bought from 1,000 to 50,000 yuan in steps of 100, 20,000
// left to buy, open now. What the test adds replaces or joins these.
inline QJsonObject product(const QString &pattern = QStringLiteral("0"), const QJsonObject &more = {})
{
    QJsonObject record{{QStringLiteral("goods_id"), QStringLiteral("7")},
                       {QStringLiteral("goods_name"), QStringLiteral("稳盈宝")},
                       {QStringLiteral("goods_pattern"), pattern},
                       {QStringLiteral("yield"), 8.5},
                       {QStringLiteral("low_pay"), 1000},
                       {QStringLiteral("high_pay"), 50000},
                       {QStringLiteral("increasing_pay"), 100},
                       {QStringLiteral("spare_fee"), QStringLiteral("20000.00")},
                       {QStringLiteral("end_time"), QStringLiteral("2016-01-01")},
                       {QStringLiteral("is_now"), 1}};
    for (auto it = more.begin(); it != more.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

// A row of the products list as "GetGoodsList" answers it: on sale, 8.5 % for 90 days from 1,000 yuan in
// steps of 100, half sold, named and described by its id. What the test adds replaces or joins these.
inline QJsonObject productRow(const QString &id, const QJsonObject &more = {})
{
    QJsonObject record{{QStringLiteral("goods_id"), id},
                       {QStringLiteral("goods_name"), QStringLiteral("产品%1").arg(id)},
                       {QStringLiteral("goods_status"), QStringLiteral("1")},
                       {QStringLiteral("goods_pattern"), QStringLiteral("0")},
                       {QStringLiteral("yield"), 8.5},
                       {QStringLiteral("financial_period"), 90},
                       {QStringLiteral("low_pay"), 1000},
                       {QStringLiteral("increasing_pay"), 100},
                       {QStringLiteral("comment"), QStringLiteral("说明%1").arg(id)},
                       {QStringLiteral("schedule"), 50}};
    for (auto it = more.begin(); it != more.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

// A page of a paged list as its action answers it: which page this is, how many there are, and its rows
// (under "content", or the key the list reads them from).
inline QJsonObject page(const QJsonValue &current, const QJsonValue &total, const QJsonArray &rows,
                        const QString &rowsKey = QStringLiteral("content"))
{
    return {{QStringLiteral("currentpage"), current}, {QStringLiteral("totalpage"), total}, {rowsKey, rows}};
}

// The figures of the "我" tab as "GetUserMoneyDetail" answers them: an account with a card, three
// investments and two vouchers. What the test adds replaces or joins these.
inline QJsonObject meFigures(const QJsonObject &more = {})
{
    QJsonObject record{{QStringLiteral("count_income"), QStringLiteral("1234.56")},
                       {QStringLiteral("last_income"), QStringLiteral("12.30")},
                       {QStringLiteral("asset"), QStringLiteral("50000.00")},
                       {QStringLiteral("total"), QStringLiteral("100000.00")},
                       {QStringLiteral("goods_num"), QStringLiteral("3")},
                       {QStringLiteral("voucher_num"), QStringLiteral("2")},
                       {QStringLiteral("is_tiecard"), 1},
                       {QStringLiteral("asset_sum"), QStringLiteral("50000.00")}};
    for (auto it = more.begin(); it != more.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

// The demo user's account as "GetUserInfo" answers it: a card bound or not, and who recommended them.
inline QJsonObject userInfo(int isTiecard = 1, const QString &recommender = QString())
{
    return {{QStringLiteral("phone"), kUser.phone},
            {QStringLiteral("idcard"), QStringLiteral("110101199003078888")},
            {QStringLiteral("username"), kUser.name},
            {QStringLiteral("address"), QStringLiteral("北京市朝阳区建国路1号")},
            {QStringLiteral("is_tiecard"), isTiecard},
            {QStringLiteral("bank_no"), QStringLiteral("6222020200112233445")},
            {QStringLiteral("recommender"), recommender}};
}

// The purchase gate's flags as "ConfirmInvestment" answers them: a card, a trading password, a broker, a
// referrer, a referrer who is a broker, bought before.
inline QJsonObject gate(int card, int payPwd, int ecoman, int parent, int parentEcoman, int isBuy = 0)
{
    return {{QStringLiteral("is_tiecard"), card},
            {QStringLiteral("is_pay_pwd"), payPwd},
            {QStringLiteral("is_ecoman"), ecoman},
            {QStringLiteral("parent"), parent},
            {QStringLiteral("parentis_ecoman"), parentEcoman},
            {QStringLiteral("is_buy"), isBuy}};
}

// The gate of a user who may buy: a card, a trading password, referred by a broker.
inline QJsonObject passingGate()
{
    return gate(1, 1, 0, 1, 1);
}

// A row of the home's banner: no picture, its title, a link of its own.
inline QJsonObject advert(const QString &title)
{
    return {{QStringLiteral("image"), QString()},
            {QStringLiteral("title"), title},
            {QStringLiteral("link_url"), QStringLiteral("http://127.0.0.1:9/%1").arg(title)}};
}

// The demo user's login as the payment screens find it: a trading password set, no card bound, no broker.
// What the test adds replaces or joins these.
inline QJsonObject payerLogin(const QJsonObject &more = {})
{
    QJsonObject record{{QStringLiteral("pay_pwd"), QStringLiteral("1")},
                       {QStringLiteral("bank_id"), QStringLiteral("0")},
                       {QStringLiteral("is_ecoman"), QStringLiteral("0")}};
    for (auto it = more.begin(); it != more.end(); ++it)
        record.insert(it.key(), it.value());
    return kUser.login(record);
}

} // namespace demo
