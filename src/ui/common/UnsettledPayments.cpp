#include "UnsettledPayments.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/LoginState.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Shell.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/Settings.h"
#include "platform/ViewController.h"

#include <QPointer>

namespace {

const QString kBinding = QStringLiteral("绑定银行卡界面");
const QString kTopUp = QStringLiteral("充值界面");

// What the person is told of a payment, by the kind the SMS panel's marker names.
struct Texts
{
    QString settlingTitle;
    QString settlingText;
    QString paidText;
    QString undecidedText;
    QString notStartedText;
};

const Texts &textsOf(const QString &marker)
{
    static const Texts binding{
        QStringLiteral("绑卡结果确认中"), QStringLiteral("绑卡结果确认中，请稍候，请勿重复绑卡"),
        QStringLiteral("银行卡绑定成功"),
        QStringLiteral("绑卡结果暂未确认，请勿重复绑卡，结果稍后会显示在您的银行卡中"),
        QStringLiteral("本次绑卡未能发起，未扣款，如收到短信验证码请忽略，您可以重新绑卡")};
    static const Texts topUp{
        QStringLiteral("充值结果确认中"), QStringLiteral("充值结果确认中，请稍候，请勿重复充值"),
        QStringLiteral("充值成功，资金已存入账户余额"),
        QStringLiteral("充值结果暂未确认，请勿重复充值，结果稍后会显示在账户余额中"),
        QStringLiteral("本次充值未能发起，未扣款，如收到短信验证码请忽略，您可以重新充值")};
    static const Texts order{
        QStringLiteral("支付结果确认中"), QStringLiteral("支付结果确认中，请稍候，请勿重复支付"),
        QStringLiteral("支付成功，投资已显示在我的理财中"),
        QStringLiteral("支付结果暂未确认，请勿重复支付，结果稍后会显示在我的理财中"),
        QStringLiteral("本次支付未能发起，未扣款，如收到短信验证码请忽略，您可以重新支付")};
    return marker == kBinding ? binding : marker == kTopUp ? topUp : order;
}

} // namespace

UnsettledPayments &UnsettledPayments::instance()
{
    static UnsettledPayments payments;
    return payments;
}

UnsettledPayments::UnsettledPayments()
    : m_search(
          QStringLiteral("Pay"), QStringLiteral("Search"),
          [alive = std::weak_ptr<const void>(m_alive)] { return alive; },
          [this](const QJsonObject &) {
              const QString key = std::exchange(m_asking, QString());
              const QString marker = markerOf(key);
              settled(key);
              kit::showTip(paidText(marker));
          })
{
    m_search.setRefusalHandler([this](const QJsonObject &answer) {
        const QString key = std::exchange(m_asking, QString());
        if (envelope::status(answer) == 1) {
            kit::showTip(undecidedText(markerOf(key)));
            return;
        }
        settled(key);
        kit::showTip(envelope::message(answer));
    });
    // A result that cannot be had now is still not known.
    m_search.setQuietFailure(true);
    m_search.setFailureHandler(
        [this] { kit::showTip(undecidedText(markerOf(std::exchange(m_asking, QString())))); });
}

QString UnsettledPayments::topUp()
{
    return QStringLiteral("topup");
}

QString UnsettledPayments::binding()
{
    return QStringLiteral("binding");
}

QString UnsettledPayments::order(const QString &orderNo)
{
    return QStringLiteral("order:") + orderNo;
}

void UnsettledPayments::forgetOtherRuns() const
{
    const std::shared_ptr<platform::NavigationController> run = shell::rootNavigation();
    if (run == m_run.lock())
        return;
    m_entries.clear();
    m_run = run;
}

QString UnsettledPayments::userKey(const QString &key) const
{
    return util::storedUserId() + QLatin1Char('|') + key;
}

const UnsettledPayments::Entry *UnsettledPayments::find(const QString &key) const
{
    if (key.isEmpty())
        return nullptr;
    forgetOtherRuns();
    const auto found = m_entries.constFind(userKey(key));
    return found == m_entries.constEnd() ? nullptr : &*found;
}

void UnsettledPayments::settling(const QString &key, const QString &number, const QString &marker)
{
    if (key.isEmpty())
        return;
    forgetOtherRuns();
    m_entries.insert(userKey(key), Entry{number, marker, false});
    Q_EMIT changed();
}

void UnsettledPayments::undecided(const QString &key)
{
    if (key.isEmpty())
        return;
    forgetOtherRuns();
    const auto found = m_entries.find(userKey(key));
    if (found == m_entries.end())
        return;
    found->undecided = true;
    Q_EMIT changed();
}

void UnsettledPayments::settled(const QString &key)
{
    if (key.isEmpty())
        return;
    forgetOtherRuns();
    if (m_entries.remove(userKey(key)) > 0)
        Q_EMIT changed();
}

QString UnsettledPayments::markerOf(const QString &key) const
{
    const Entry *entry = find(key);
    return entry ? entry->marker : QString();
}

bool UnsettledPayments::isSettling(const QString &key) const
{
    const Entry *entry = find(key);
    return entry && !entry->undecided;
}

bool UnsettledPayments::mayStart(const QString &key)
{
    const Entry *entry = find(key);
    if (!entry)
        return true;
    if (!entry->undecided) {
        kit::showTip(settlingText(entry->marker));
        return false;
    }
    askAgain(key);
    return false;
}

bool UnsettledPayments::mayStart(const QStringList &keys)
{
    for (const QString &key : keys) {
        if (!mayStart(key))
            return false;
    }
    return true;
}

void UnsettledPayments::askAgain(const QString &key)
{
    const Entry *entry = find(key);
    if (!entry || m_search.isInFlight())
        return;
    m_asking = key;
    m_search.send({{QStringLiteral("merchant_id"), platform::Settings::instance().value(QString::fromLatin1(
                                                       platform::Settings::kMerchantNumber))},
                   {QStringLiteral("order_no"), entry->number}});
}

void UnsettledPayments::watch(CustomButton *button, std::function<QStringList()> keys, const QString &title)
{
    const QPointer<CustomButton> shown = button;
    const auto update = [this, shown, keys = std::move(keys), title] {
        if (!shown)
            return;
        QString now = title;
        for (const QString &key : keys()) {
            if (isSettling(key)) {
                now = settlingTitle(find(key)->marker);
                break;
            }
        }
        shown->setText(now);
    };
    connect(this, &UnsettledPayments::changed, button, update);
    update();
}

bool UnsettledPayments::toldElsewhere(const platform::ViewController *caller, const QString &marker)
{
    const platform::NavigationController *nav = caller ? caller->navigationController() : nullptr;
    if (nav && nav->topViewController() == caller && !caller->presentedViewController())
        return false;
    kit::showTip(paidText(marker));
    return true;
}

QString UnsettledPayments::settlingTitle(const QString &marker)
{
    return textsOf(marker).settlingTitle;
}

QString UnsettledPayments::settlingText(const QString &marker)
{
    return textsOf(marker).settlingText;
}

QString UnsettledPayments::paidText(const QString &marker)
{
    return textsOf(marker).paidText;
}

QString UnsettledPayments::undecidedText(const QString &marker)
{
    return textsOf(marker).undecidedText;
}

QString UnsettledPayments::notStartedText(const QString &marker)
{
    return textsOf(marker).notStartedText;
}

void UnsettledPayments::tellNotStarted(const QString &marker)
{
    kit::afterUnknownOutcome([text = notStartedText(marker)] { kit::showTip(text); });
}
