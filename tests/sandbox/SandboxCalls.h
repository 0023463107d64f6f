// The sandbox's actions called as the server calls them, on a store of the checked-in seed: for the tests
// that try its rules and figures without a socket in between.
#pragma once

#include "ActionRegistry.h"
#include "Store.h"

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

    // A card payment that `action` starts ("BindCard", "BindCard2", "Debit"): confirmed with the code, then
    // asked for until it is no longer pending. The last answer.
    QJsonObject payByCard(const QString &action, const peer::Form &form)
    {
        const QJsonObject started = call(QStringLiteral("Pay"), action, form);
        if (status(started) != 0)
            return started;
        const QString number = text(data(started), QStringLiteral("order_no"));
        const QString userId = form.value(QStringLiteral("member_id"));
        const QJsonObject confirmed = call(QStringLiteral("Pay"), QStringLiteral("Pay"),
                                           {{QStringLiteral("order_no"), number},
                                            {QStringLiteral("member_id"), userId},
                                            {QStringLiteral("check_code"), QStringLiteral("123456")}});
        if (status(confirmed) != 0)
            return confirmed;
        QJsonObject result;
        for (int i = 0; i < 10; ++i) {
            result =
                call(QStringLiteral("Pay"), QStringLiteral("Search"), {{QStringLiteral("order_no"), number}});
            if (status(result) != 1)
                break;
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
