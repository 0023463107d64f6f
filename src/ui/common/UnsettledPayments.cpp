/*
 * Keeps the card payments whose result is awaited as entries per user, and emits changed after
 * each change so that watched buttons retitle themselves. Screens report settling, undecided and
 * settled by key. mayStart blocks a start while a held payment is settling, and for an undecided
 * one asks m_result again, whose three handlers end in resultAsked. Lookups first call
 * forgetOtherRuns.
 */
#include "UnsettledPayments.h"

#include "core/util/LoginState.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Shell.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/ViewController.h"

#include <QPointer>

#include <utility>

UnsettledPayments &UnsettledPayments::instance()
{
    static UnsettledPayments payments;
    return payments;
}

UnsettledPayments::UnsettledPayments()
    : m_result([alive = std::weak_ptr<const void>(m_alive)] { return alive; })
{
    // Paid and refused drop the entry and tell their text. Undecided keeps the entry, marked
    // undecided again, so the next mayStart asks once more.
    m_result
        .setPaidHandler([this] {
            resultAsked([this](Entry &entry) {
                const QString paid = cardpayment::texts(entry.kind).paidText;
                forget(entry);
                return paid;
            });
        })
        .setRefusedHandler([this](const QString &message) {
            resultAsked([this, message](Entry &entry) {
                forget(entry);
                return message;
            });
        })
        .setUndecidedHandler([this] {
            resultAsked([](Entry &entry) {
                entry.undecided = true;
                return cardpayment::texts(entry.kind).undecidedText;
            });
        });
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

UnsettledPayments::Holding UnsettledPayments::Holding::anyPayment()
{
    return {};
}

UnsettledPayments::Holding UnsettledPayments::Holding::orderPayments()
{
    return {Kind::Order, {}};
}

UnsettledPayments::Holding UnsettledPayments::Holding::only(const QString &key)
{
    return {std::nullopt, key};
}

bool UnsettledPayments::Holding::holds(const QString &paymentKey, Kind paymentKind) const
{
    // An empty kind or key matches anything: anyPayment holds every payment, orderPayments holds
    // only order payments, and only(key) holds that one key of any kind.
    return (!kind || *kind == paymentKind) && (key.isEmpty() || key == paymentKey);
}

void UnsettledPayments::forgetOtherRuns()
{
    const std::shared_ptr<platform::NavigationController> run = shell::rootNavigation();
    // When the root navigation differs from the one remembered, the entries and any question in
    // flight belong to an ended run, so all of them are cleared.
    if (run == m_run.lock())
        return;
    m_entries.clear();
    m_run = run;
    // A result asked for in a run that ended is told to nobody.
    m_result.stop();
    m_asking.clear();
    m_askingUser.clear();
}

UnsettledPayments::Entry *UnsettledPayments::find(const QString &user, const QString &key)
{
    // An empty key never matches, so settled("") does nothing, and neither does resultAsked when
    // no question is pending.
    if (key.isEmpty())
        return nullptr;
    forgetOtherRuns();
    for (Entry &entry : m_entries) {
        if (entry.user == user && entry.key == key)
            return &entry;
    }
    return nullptr;
}

void UnsettledPayments::forget(const Entry &gone)
{
    // User and key are copied before removal because gone may be an element of m_entries itself,
    // which removeIf destroys.
    const QString user = gone.user;
    const QString key = gone.key;
    m_entries.removeIf([&](const Entry &entry) { return entry.user == user && entry.key == key; });
}

UnsettledPayments::Entry *UnsettledPayments::first(const Holding &holding, bool undecided)
{
    forgetOtherRuns();
    const QString user = util::storedUserId();
    for (Entry &entry : m_entries) {
        if (entry.user == user && entry.undecided == undecided && holding.holds(entry.key, entry.kind))
            return &entry;
    }
    return nullptr;
}

void UnsettledPayments::settling(const QString &key, const QString &number, Kind kind)
{
    if (key.isEmpty())
        return;
    const QString user = util::storedUserId();
    // A second settling for the same user and key overwrites the entry and clears undecided,
    // rather than adding a duplicate.
    if (Entry *entry = find(user, key))
        *entry = Entry{user, key, number, kind, false};
    else
        m_entries.append(Entry{user, key, number, kind, false});
    Q_EMIT changed();
}

void UnsettledPayments::undecided(const QString &key)
{
    Entry *entry = find(util::storedUserId(), key);
    if (!entry)
        return;
    entry->undecided = true;
    Q_EMIT changed();
}

void UnsettledPayments::settled(const QString &key)
{
    const Entry *entry = find(util::storedUserId(), key);
    if (!entry)
        return;
    forget(*entry);
    Q_EMIT changed();
}

bool UnsettledPayments::mayStart(const Holding &holding)
{
    // Settling entries are checked first, so a held payment that is still settling gets only its
    // tip, even when another held payment is undecided.
    if (const Entry *entry = first(holding, false)) {
        kit::showTip(cardpayment::texts(entry->kind).settlingText);
        return false;
    }
    if (Entry *entry = first(holding, true)) {
        askAgain(*entry);
        return false;
    }
    return true;
}

void UnsettledPayments::askAgain(Entry &entry)
{
    // Asked again, it settles again: the buttons say so, and a tap meanwhile is told so.
    entry.undecided = false;
    m_askingUser = entry.user;
    m_asking = entry.key;
    m_result.ask(entry.number);
    Q_EMIT changed();
}

void UnsettledPayments::resultAsked(const std::function<QString(Entry &entry)> &told)
{
    // Both fields are emptied up front, so a later result with no question pending looks up an
    // empty key and is dropped.
    const QString user = std::exchange(m_askingUser, QString());
    Entry *entry = find(user, std::exchange(m_asking, QString()));
    if (!entry)
        return;
    const QString text = told(*entry);
    Q_EMIT changed();
    // Another person logged in meanwhile hears nothing of it.
    if (user == util::storedUserId())
        kit::showTip(text);
}

std::function<void()> UnsettledPayments::watch(CustomButton *button, std::function<Holding()> holding,
                                               const QString &title)
{
    const QPointer<CustomButton> shown = button;
    const auto update = [this, shown, holding = std::move(holding), title] {
        if (!shown)
            return;
        // Only a settling entry retitles the button; an undecided one leaves the plain title until
        // mayStart asks again.
        const Entry *entry = first(holding(), false);
        shown->setText(entry ? cardpayment::texts(entry->kind).settlingTitle : title);
    };
    // The button is the connection's context, so the connection goes with the button; the QPointer
    // covers later calls of the returned function.
    connect(this, &UnsettledPayments::changed, button, update);
    update();
    return update;
}

bool UnsettledPayments::toldElsewhere(const platform::ViewController *caller, Kind kind)
{
    const platform::NavigationController *nav = caller ? caller->navigationController() : nullptr;
    // The caller counts as shown only when it tops its navigation stack with nothing presented
    // over it. A null caller, or one off the stack, gets the tip.
    if (nav && nav->topViewController() == caller && !caller->presentedViewController())
        return false;
    kit::showTip(cardpayment::texts(kind).paidText);
    return true;
}
