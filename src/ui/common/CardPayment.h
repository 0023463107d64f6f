#pragma once

#include <QString>

class ScreenRequest;

// A card payment: its start answers with the number that an SMS code confirms it under, and the bank
// settles it a few seconds after the code. What it pays for decides the "type" that "Pay" carries and every
// text the person reads of it: a screen names the kind, and the texts come from the kind.
namespace cardpayment {

enum class Kind { TopUp, Binding, Order };

// The "type" that "Pay" carries.
QString payType(Kind kind);

// What the person is told of a payment of a kind.
struct Texts
{
    // On the pay buttons while it settles, and for a tap on one meanwhile.
    QString settlingTitle;
    QString settlingText;
    // Paid, told wherever the person is.
    QString paidText;
    // The result is still not known when the wait for it ends.
    QString undecidedText;
    // Its start was lost (below).
    QString notStartedText;
};
const Texts &texts(Kind kind);

// The request that starts a payment of this kind. When its answer does not come, whether or not the server
// acted, the payment can never be confirmed under a number the client does not have: nothing was paid, and
// nothing is asked. The person is told so in one alert, and the same tap starts the payment anew.
void tellNotStartedOnFailure(ScreenRequest &start, Kind kind);

} // namespace cardpayment
