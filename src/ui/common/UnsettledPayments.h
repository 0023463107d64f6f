#pragma once

#include "ui/common/ScreenRequest.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class CustomButton;
namespace platform {
class NavigationController;
class ViewController;
} // namespace platform

// The card payments of this run whose result is not known yet: a top-up, a card binding's test debit, an
// order paid by card. From the moment its code may have been taken until its result comes, a payment is
// settling: every screen that would start the same payment again says so on its button and starts nothing
// (one card debit at a time, whichever screen the person comes back by). After the result wait ended
// without a result it is undecided: such a screen asks the payment's result once more (its own record, not
// a figure) before it starts anything, and says that it is not known yet while it still is not.
//
//     UnsettledPayments::instance().watch(payButton, [] { return QStringList{UnsettledPayments::topUp()}; },
//                                         QStringLiteral("确认支付"));
//     if (!UnsettledPayments::instance().mayStart(UnsettledPayments::topUp()))
//         return;
class UnsettledPayments final : public QObject
{
    Q_OBJECT
public:
    static UnsettledPayments &instance();

    // What a payment is known by: the same key for the same payment, whichever screen starts it.
    static QString topUp();
    static QString binding();
    static QString order(const QString &orderNo);

    // The code of the payment numbered `number` may have been taken: it settles. The marker is the SMS
    // panel's, which names the kind of payment ("充值界面", "绑定银行卡界面", others for an order).
    void settling(const QString &key, const QString &number, const QString &marker);
    // The result wait ended without a result.
    void undecided(const QString &key);
    // Paid or refused: no longer in the way.
    void settled(const QString &key);

    bool isSettling(const QString &key) const;

    // For a screen about to start the payment: true when none of these is unsettled. Otherwise the person
    // is told (settling: that its result is awaited; undecided: its result is asked once more, and told)
    // and nothing is to be started.
    bool mayStart(const QString &key);
    bool mayStart(const QStringList &keys);

    // Keeps the button's title saying that a payment of `keys` is settling, `title` otherwise.
    void watch(CustomButton *button, std::function<QStringList()> keys, const QString &title);

    // A paid result for a screen the person may have left: false when the screen is the one shown, which
    // then tells it itself; else the person is told where they are, in one tip, and true.
    static bool toldElsewhere(const platform::ViewController *caller, const QString &marker);

    // The texts, by the SMS panel's marker.
    static QString settlingTitle(const QString &marker);
    static QString settlingText(const QString &marker);
    static QString paidText(const QString &marker);
    // The result is still not known after the wait.
    static QString undecidedText(const QString &marker);
    // The start of a payment (the answer that carries its number) was lost: the payment can never be
    // confirmed under a number the client does not have, so nothing was paid and it may be started again.
    static QString notStartedText(const QString &marker);
    // Tells that, once the notice that the answer was lost has been read.
    static void tellNotStarted(const QString &marker);

Q_SIGNALS:
    void changed();

private:
    UnsettledPayments();

    struct Entry
    {
        QString number;
        QString marker;
        bool undecided = false;
    };
    // Entries belong to one run of the application (its root navigation) and to the user logged in.
    void forgetOtherRuns() const;
    QString userKey(const QString &key) const;
    const Entry *find(const QString &key) const;
    // The SMS panel's marker of the payment; empty when it is not unsettled.
    QString markerOf(const QString &key) const;
    void askAgain(const QString &key);

    mutable QHash<QString, Entry> m_entries;
    mutable std::weak_ptr<platform::NavigationController> m_run;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    // The key whose result is being asked once more.
    QString m_asking;
    ScreenRequest m_search;
};
