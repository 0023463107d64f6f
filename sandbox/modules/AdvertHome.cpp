// Module "Advert": the home banner's adverts, as seeded.
#include "ActionRegistry.h"
#include "Store.h"

QELUX_SANDBOX_MODULE(AdvertHome)
{
    registry.add(QStringLiteral("Advert"), QStringLiteral("GetContent"), [](const sandbox::Call &call) {
        return peer::envelope(0, QString(), call.store.adverts());
    });
}
