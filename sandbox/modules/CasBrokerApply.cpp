// Module "Cas", the broker application: the business card a user uploads for the review, the reason of a
// refused review, and the invitation code with its sign-up link.
//
// The applicants of the demo come from the seed's "broker_applications" (their review state, the card on
// file, the reason); an uploaded card is kept for as long as the sandbox runs and served at /cards/.
#include "ActionRegistry.h"
#include "BrokerState.h"
#include "Png.h"
#include "Store.h"

#include <QJsonArray>
#include <QUrl>

namespace {

const QString kCards = QStringLiteral("broker_cards");
// A card photo arrives as 200 x 200 pixels; anything far larger is no card.
constexpr qsizetype kMaxCardBytes = 2 * 1024 * 1024;
constexpr int kMaxCardSide = 4096;

QJsonObject seededApplication(const sandbox::Store &store, const QString &userId)
{
    return store.expand(store.seed().value(QStringLiteral("broker_applications")))
        .toObject()
        .value(userId)
        .toObject();
}

const peer::Part *partNamed(const peer::Request &request, const QString &name)
{
    for (const peer::Part &part : request.parts) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

} // namespace

QELUX_SANDBOX_MODULE(CasBrokerApply)
{
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetUserAvatar"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.account().isEmpty())
            return call.unknownUser();
        const QJsonObject seeded = seededApplication(call.store, userId);
        QString avatar = seeded.value(QStringLiteral("avatar")).toString();
        QString remarks = seeded.value(QStringLiteral("remarks")).toString();
        if (call.store.records(kCards).contains(userId)) {
            avatar = call.store.baseUrl() + QStringLiteral("/cards/%1.png").arg(userId);
            remarks.clear();
        }
        return peer::envelope(
            0, QString(),
            QJsonObject{{QStringLiteral("avatar"), avatar}, {QStringLiteral("remarks"), remarks}});
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("AddAvatar"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.account().isEmpty())
            return call.unknownUser();
        const peer::Part *card = partNamed(call.request, QStringLiteral("avatar"));
        if (!card || card->data.isEmpty())
            return sandbox::refusal(QStringLiteral("请选择上传名片"));
        if (card->data.size() > kMaxCardBytes || !sandbox::png::isWellFormed(card->data, kMaxCardSide))
            return sandbox::refusal(QStringLiteral("名片图片无法识别"));
        const QString state = sandbox::brokerstate::reviewState(call.store, userId);
        if (state != QLatin1String("1") && state != QLatin1String("2") && state != QLatin1String("3"))
            return sandbox::refusal(QStringLiteral("当前状态不能上传名片"));
        call.store.records(kCards).insert(
            userId, QJsonObject{{QStringLiteral("png"), QString::fromLatin1(card->data.toBase64())}});
        sandbox::brokerstate::setReviewState(call.store, userId, QStringLiteral("2"));
        return peer::envelope(0, QStringLiteral("上传成功"), QJsonArray());
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetErCode"), [](const sandbox::Call &call) {
        const QJsonObject account = call.account();
        if (account.isEmpty())
            return call.unknownUser();
        const QString code = account.value(QStringLiteral("user_code")).toString();
        const QString link = call.store.baseUrl() + QStringLiteral("/download?invite=") +
                             QString::fromLatin1(QUrl::toPercentEncoding(code));
        return peer::envelope(
            0, QString(),
            QJsonObject{{QStringLiteral("user_code"), code}, {QStringLiteral("link_url"), link}});
    });
}

namespace sandbox::brokerstate {

QByteArray uploadedCard(Store &store, const QString &userId)
{
    const auto it = store.records(kCards).constFind(userId);
    if (it == store.records(kCards).constEnd())
        return {};
    return QByteArray::fromBase64(it->value(QStringLiteral("png")).toString().toLatin1());
}

} // namespace sandbox::brokerstate
