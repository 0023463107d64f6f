#pragma once

#include "ui/common/CardPayment.h"
#include "ui/common/CardPaymentResult.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CustomButton;
namespace platform {
class NavigationController;
class ViewController;
} // namespace platform

// The card payments of the person logged in whose result is not known yet: a top-up, a card binding's test
// debit, an order paid by card. From the moment its code may have been taken until its result comes, a
// payment is settling. One card payment settles at a time: while one does, every screen that would start a
// card payment (any of them, whichever screen the person comes back by) says so on its button and starts
// nothing. After the result wait ended without a result it is undecided: such a screen asks the payment's
// result again (its own record, not a figure) before it starts anything, and the payment settles again
// meanwhile.
//
//     UnsettledPayments::instance().watch(payButton, [] { return UnsettledPayments::Holding::anyPayment(); },
//                                         QStringLiteral("确认支付"));
//     if (!UnsettledPayments::instance().mayStart())
//         return;
class UnsettledPayments final : public QObject
{
    Q_OBJECT
public:
    using Kind = cardpayment::Kind;

    static UnsettledPayments &instance();

    // What a payment is known by: the same key for the same payment, whichever screen starts it.
    static QString topUp();
    static QString binding();
    static QString order(const QString &orderNo);

    // The unsettled payments that hold a screen's start back.
    struct Holding
    {
        // Every card payment of the person: the start of any other card payment.
        static Holding anyPayment();
        // The payments of orders: a new order, which is paid next.
        static Holding orderPayments();
        // This payment alone: paying the same thing another way.
        static Holding only(const QString &key);

        bool holds(const QString &key, Kind kind) const;

        std::optional<Kind> kind;
        QString key;
    };

    // The code of the payment numbered `number` may have been taken: it settles.
    void settling(const QString &key, const QString &number, Kind kind);
    // The result wait ended without a result.
    void undecided(const QString &key);
    // Paid or refused: no longer in the way.
    void settled(const QString &key);

    // For a screen about to start: true when no payment it holds is unsettled. Otherwise the person is told
    // (settling: that its result is awaited; undecided: its result is asked again, and told) and nothing is
    // to be started.
    bool mayStart(const Holding &holding = Holding::anyPayment());

    // Keeps the button's title saying that a payment it holds is settling, `title` otherwise. The holding is
    // read again on each change; the function returned reads it again now (a screen whose choice changes
    // what it holds).
    std::function<void()> watch(CustomButton *button, std::function<Holding()> holding, const QString &title);

    // A paid result for a screen the person may have left: false when the screen is the one shown, which
    // then tells it itself; else the person is told where they are, in one tip, and true.
    static bool toldElsewhere(const platform::ViewController *caller, Kind kind);

Q_SIGNALS:
    void changed();

private:
    UnsettledPayments();

    struct Entry
    {
        QString user;
        QString key;
        QString number;
        Kind kind = Kind::Order;
        bool undecided = false;
    };
    // Entries belong to one run of the application (its root navigation); each to the user it was made for.
    void forgetOtherRuns();
    Entry *find(const QString &user, const QString &key);
    void forget(const Entry &entry);
    // The first of the person's unsettled payments that the holding holds and that is settling (or, with
    // undecided, that is not): null when none.
    Entry *first(const Holding &holding, bool undecided);
    void askAgain(Entry &entry);
    // The payment asked again has its result (told() changes its entry and gives the text to tell).
    void resultAsked(const std::function<QString(Entry &entry)> &told);

    QList<Entry> m_entries;
    std::weak_ptr<platform::NavigationController> m_run;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    // The payment whose result is being asked again, and whose it is.
    QString m_asking;
    QString m_askingUser;
    CardPaymentResult m_result;
};
