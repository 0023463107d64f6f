// The investment orders that wait for their payment, and what their payment must still pass when it comes.
// An unpaid order holds its product's quota for kUnpaidLifetimeMs of the sandbox's clock only: then it lapses
// (it keeps "pay_status" "0" and gains "lapsed" "1", is never paid nor listed) and gives its quota back, so
// that no one can hold a product with orders that are never paid. The lapses wait in the store's queue of due
// work (DueWork.h), in order of their time, so that no payment walks the orders that wait.
#pragma once

#include "Store.h"

#include <QJsonObject>
#include <QString>

namespace sandbox::orders {

constexpr qint64 kUnpaidLifetimeMs = 15 * 60 * 1000;

// A new unpaid order starts to wait.
void awaitPayment(Store &store, const QString &orderNo);
// Lapses every unpaid order whose time has run out (and does whatever else fell due first). Whatever reads
// the quota or pays an order calls it first.
void lapseOverdue(Store &store);

// "" when the order at this row of the table "orders" may be paid now, else why not: it lapsed; its voucher
// was taken by another order paid first (a voucher gives its discount once); it is of the new-user product
// and the user has bought since it was made (that product once per user).
QString paymentRefusal(Store &store, int row);

// The order at this row was paid: it waits no more, its voucher is taken, it counts among its product's
// purchases and its user has bought; the user is told so by a message.
void markPaid(Store &store, int row);

} // namespace sandbox::orders
