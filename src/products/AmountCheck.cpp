#include "AmountCheck.h"

#include "ProductRecord.h"

#include "core/util/CMManager.h"
#include "core/util/JsonReaders.h"
#include "ui/common/CheckList.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

namespace product {

bool isPlainAmount(const QString &text, AmountForm form)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression yuan(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return (form == AmountForm::WholeYuan ? whole : yuan).match(text).hasMatch();
}

namespace {

// The bound as the field's own check reads it: the record's text when it is a plain amount of the form,
// else the nearest amount of the form on the allowed side of the bound ("100000.00" is 100000 whole yuan,
// a least of 100.50 is 101, a most of 100.50 is 100).
QString boundText(const QJsonObject &record, const QString &key, AmountForm form, bool isLeast)
{
    const QString text = json::text(record, key);
    if (isPlainAmount(text, form))
        return text;
    const double unit = form == AmountForm::WholeYuan ? 1 : 0.01;
    const double units = double(amount(record, key)) / unit;
    // Single precision leaves a whisker on either side of a whole unit.
    const double rounded = std::round(units);
    const double whole = std::abs(units - rounded) < 1e-3 ? rounded
                         : isLeast                        ? std::ceil(units)
                                                          : std::floor(units);
    const qint64 value = qMax<qint64>(0, qint64(whole));
    if (form == AmountForm::WholeYuan || value % 100 == 0)
        return QString::number(form == AmountForm::WholeYuan ? value : value / 100);
    return QStringLiteral("%1.%2").arg(value / 100).arg(value % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

bool amountPasses(QLineEdit *field, const QJsonObject &record, const QString &blankMessage, AmountForm form)
{
    const QString typed = field->text();
    const float money = float(json::leadingNumber(typed));
    const QString least = QStringLiteral("low_pay");
    const QString most = QStringLiteral("high_pay");
    const QString quota = QStringLiteral("spare_fee");
    // A broken bound goes into the field.
    auto setTo = [&](const QString &key) {
        return [&, key] { field->setText(boundText(record, key, form, key == least)); };
    };
    return kit::checksPass(
        {{!CMManager::sharedCMManager().isBlankString(typed), blankMessage},
         {isPlainAmount(typed, form), form == AmountForm::WholeYuan ? QStringLiteral("投资金额请填写整数")
                                                                    : QStringLiteral("投资金额请填写数字")},
         {!(money < amount(record, least)), QStringLiteral("请确认投资金额大于当前产品的最低投资额"),
          setTo(least)},
         {!(money > amount(record, most)), QStringLiteral("请确认投资金额小于当前产品的最高投资额"),
          setTo(most)},
         {!(money > amount(record, quota)), QStringLiteral("请确认投资金额小于当前产品的剩余额度"),
          setTo(quota)}});
}

} // namespace product
