#include "AmountCheck.h"

#include "core/util/CMManager.h"
#include "core/util/JsonReaders.h"
#include "core/util/Money.h"
#include "ui/common/CheckList.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace product {

bool isPlainAmount(const QString &text, AmountForm form)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression yuan(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return (typedAmountPolicy(form).wholeYuan ? whole : yuan).match(text).hasMatch();
}

namespace {

// The bound as the field's own check reads it: the record's text when it is a plain amount of the form,
// else the nearest amount of the form on the allowed side of the bound ("100000.00" is 100000 whole yuan,
// a least of 100.50 is 101, a most of 100.50 is 100), never finer than a fen. A bound that holds no amount
// counts as nought.
QString boundText(const QJsonObject &record, const QString &key, AmountForm form, bool isLeast)
{
    const QString text = json::text(record, key);
    if (isPlainAmount(text, form) && !TypedMoney(text).hasMoreThanFen())
        return text;
    const qint64 fen = qMax<qint64>(0, Money::fromServer(record, key).orZero().fen());
    if (!typedAmountPolicy(form).wholeYuan)
        return Money::fromFen(fen).toShortText();
    const qint64 whole = fen / 100 + (isLeast && fen % 100 != 0 ? 1 : 0);
    return QString::number(whole);
}

} // namespace

bool amountPasses(QLineEdit *field, const QJsonObject &record, AmountForm form)
{
    const TypedAmountPolicy &policy = typedAmountPolicy(form);
    const QString typed = field->text();
    const TypedMoney money(typed);
    const QString least = QStringLiteral("low_pay");
    const QString most = QStringLiteral("high_pay");
    const QString quota = QStringLiteral("spare_fee");
    // A bound the record does not give counts as nought.
    auto bound = [&](const QString &key) { return Money::fromServer(record, key).orZero(); };
    // A broken bound goes into the field.
    auto setTo = [&](const QString &key) {
        return [&, key] { field->setText(boundText(record, key, form, key == least)); };
    };
    return kit::checksPass({{!CMManager::sharedCMManager().isBlankString(typed), policy.blankMessage},
                            {isPlainAmount(typed, form), policy.shapeMessage},
                            {!money.isBelow(bound(least)),
                             QStringLiteral("请确认投资金额大于当前产品的最低投资额"), setTo(least)},
                            {!policy.isAbove(money, bound(most)),
                             QStringLiteral("请确认投资金额小于当前产品的最高投资额"), setTo(most)},
                            {!policy.isAbove(money, bound(quota)),
                             QStringLiteral("请确认投资金额小于当前产品的剩余额度"), setTo(quota)}});
}

} // namespace product
