#pragma once

#include <QByteArray>
#include <QString>

namespace sandbox {

class Store;

// The broker review state of a user ("is_invitaiton": 0 no application, 1 may apply, 2 in review, 3 refused
// with a new upload allowed, 4 not passed, other passed), kept by the broker's actions of module "Cas" and
// changed by the card upload.
namespace brokerstate {

QString reviewState(Store &store, const QString &userId);
void setReviewState(Store &store, const QString &userId, const QString &state);
// The PNG of the card the user uploaded, empty when there is none.
QByteArray uploadedCard(Store &store, const QString &userId);

} // namespace brokerstate

} // namespace sandbox
