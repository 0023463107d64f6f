// The sandbox's actions called as the server calls them, on a store of the checked-in seed: for the tests
// that try its rules and figures without a socket in between.
#pragma once

#include "ActionRegistry.h"
#include "Store.h"
#include "modules/PendingPayments.h"
#include "platform/Clock.h"
#include "support/Demo.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

class SandboxCalls
{
public:
    SandboxCalls() { QVERIFY(m_store.load(sandbox::Store::defaultSeedPath())); }

    sandbox::Store &store() { return m_store; }

    QJsonObject call(const QString &module, const QString &action, const peer::Form &form)
    {
        const sandbox::ActionRegistry::Handler *handler =
            sandbox::ActionRegistry::instance().find(module, action);
        if (!handler) {
            QTest::qFail(qPrintable(module + QLatin1Char('/') + action + QStringLiteral(" is not an action")),
                         __FILE__, __LINE__);
            return {};
        }
        peer::Request request;
        request.form = form;
        return (*handler)(sandbox::Call{request, m_store});
    }

    // An order of the user for the product, as "确定订单" makes it: its number, or "" when it is refused.
    QString makeOrder(const QString &userId, const QString &goodsId, const QString &money,
                      const QString &voucher = QString())
    {
        peer::Form form{{QStringLiteral("userid"), userId},
                        {QStringLiteral("goods_id"), goodsId},
                        {QStringLiteral("buy_money"), money}};
        if (!voucher.isEmpty())
            form.insert(QStringLiteral("voucher"), voucher);
        return text(data(call(testsupport::kOrder, QStringLiteral("MakeOrder"), form)),
                    QStringLiteral("order_no"));
    }

    // The order paid from the user's balance with the trading password: the answer.
    QJsonObject payFromBalance(const QString &userId, const QString &orderNo, const QString &money,
                               const QString &password = QStringLiteral("123456"))
    {
        return call(testsupport::kPay, QStringLiteral("BalancePaid"),
                    {{QStringLiteral("member_id"), userId},
                     {QStringLiteral("order_no"), orderNo},
                     {QStringLiteral("total_fee"), money},
                     {QStringLiteral("pay_pwd"), md5(password)}});
    }

    // A card payment that `action` starts ("BindCard", "BindCard2", "Debit") and confirms with the code: its
    // number, or "" with the refusal in `refused`.
    QString startAndConfirm(const QString &action, const peer::Form &form, QJsonObject *refused = nullptr)
    {
        const QJsonObject started = call(testsupport::kPay, action, form);
        if (status(started) != 0) {
            if (refused)
                *refused = started;
            return QString();
        }
        const QString number = text(data(started), QStringLiteral("order_no"));
        const QJsonObject confirmed = confirm(number, form.value(QStringLiteral("member_id")));
        if (status(confirmed) != 0) {
            if (refused)
                *refused = confirmed;
            return QString();
        }
        return number;
    }

    QJsonObject confirm(const QString &number, const QString &userId)
    {
        return call(testsupport::kPay, QStringLiteral("Pay"),
                    {{QStringLiteral("order_no"), number},
                     {QStringLiteral("member_id"), userId},
                     {QStringLiteral("check_code"), QStringLiteral("123456")}});
    }

    // A card payment started, confirmed, then asked for, as the payment panel does, while the sandbox's clock
    // moves on, until it is no longer pending. The last answer.
    QJsonObject payByCard(const QString &action, const peer::Form &form)
    {
        QJsonObject refused;
        const QString number = startAndConfirm(action, form, &refused);
        if (number.isEmpty())
            return refused;
        QJsonObject result;
        for (int i = 0; i < 40; ++i) {
            result =
                call(testsupport::kPay, QStringLiteral("Search"), {{QStringLiteral("order_no"), number}});
            if (status(result) != 1)
                break;
            platform::Clock::instance().advance(sandbox::pending::kProcessingMs / 4);
        }
        return result;
    }

    static int status(const QJsonObject &answer) { return answer.value(QStringLiteral("status")).toInt(-1); }
    static QString msg(const QJsonObject &answer) { return answer.value(QStringLiteral("msg")).toString(); }
    static QJsonObject data(const QJsonObject &answer)
    {
        return answer.value(QStringLiteral("data")).toObject();
    }
    static QString text(const QJsonObject &object, const QString &key)
    {
        return object.value(key).toVariant().toString();
    }
    static QString md5(const QString &text)
    {
        return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    }

private:
    sandbox::Store m_store;
};
