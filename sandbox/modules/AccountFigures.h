// The figures of a user's money and holdings that more than one screen shows: the "我" tab sums up what the
// total-assets screen, the investment list and the voucher list show in full, so each figure is made here
// once and every action that answers it reads it from here.
#pragma once

#include "Store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace sandbox::figures {

// The user's orders as the investment lists show them, newest first: those made while the sandbox runs,
// latest first, then the seed's, dated by the sandbox's clock (the newest of them made yesterday). An order
// still waiting for its payment is no investment yet and is left out.
QJsonArray listedOrders(Store &store, const QString &userId);
// Reserved ("1") and earning ("2") orders are current; settled and paid-out ones are past.
bool isCurrent(const QJsonObject &order);
// The orders of the list of current investments.
int currentOrders(Store &store, const QString &userId);

// The total assets, in fen: the balance, the principal of the paid orders still earning (what was invested,
// "buy_money", whatever a voucher took off the payment), and the frozen funds (none: a withdrawal leaves the
// balance at once). A reservation moves no money and an unpaid order has moved none yet: neither is
// principal.
struct Assets
{
    qint64 balance = 0;
    qint64 principal = 0;
    qint64 frozen = 0;
    qint64 total() const { return balance + principal + frozen; }
};
Assets assets(Store &store, const QString &userId);

// The user's vouchers of one "voucher_status" ("1" unused, "2" used, "3" expired), as the voucher list
// shows them: an unused one that a paid order carried is used.
QJsonArray vouchers(Store &store, const QString &userId, const QString &status);
int unusedVouchers(Store &store, const QString &userId);

// The user's income records (the seed's "earnings"), newest first, and their sum in fen.
QJsonArray earnings(Store &store, const QString &userId);
qint64 income(Store &store, const QString &userId);

} // namespace sandbox::figures
