#include "AmountCheck.h"

#include "ProductRecord.h"

#include "core/util/CMManager.h"
#include "core/util/JsonReaders.h"
#include "ui/common/Tip.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace product {

bool isPlainAmount(const QString &text, AmountForm form)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression yuan(QStringLiteral("^[0-9]+(\\.[0-9]{1,2})?$"));
    return (form == AmountForm::WholeYuan ? whole : yuan).match(text).hasMatch();
}

bool amountPasses(QLineEdit *field, const QJsonObject &record, const QString &blankMessage, AmountForm form)
{
    const QString typed = field->text();
    if (CMManager::sharedCMManager().isBlankString(typed) || !isPlainAmount(typed, form)) {
        kit::showTip(blankMessage);
        return false;
    }
    const float money = float(json::leadingNumber(typed));
    struct Bound
    {
        const char *key;
        bool violated;
        const char *message;
    };
    const Bound bounds[] = {
        {"low_pay", money < amount(record, QStringLiteral("low_pay")),
         "请确认投资金额大于当前产品的最低投资额"},
        {"high_pay", money > amount(record, QStringLiteral("high_pay")),
         "请确认投资金额小于当前产品的最高投资额"},
        {"spare_fee", money > amount(record, QStringLiteral("spare_fee")),
         "请确认投资金额小于当前产品的剩余额度"},
    };
    for (const Bound &bound : bounds) {
        if (bound.violated) {
            field->setText(json::text(record, QString::fromLatin1(bound.key)));
            kit::showTip(QString::fromUtf8(bound.message));
            return false;
        }
    }
    return true;
}

} // namespace product
