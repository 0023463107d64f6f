/*
 * Checks the server's payment conditions in order, card first and then trading password. At the
 * first one missing it shows an untitled two-button question, tagged with that step's constant,
 * and returns false, so the password is never asked about while the card is missing.
 */
#include "MoneyGate.h"

#include "core/util/JsonReaders.h"

#include "platform/AlertView.h"

namespace kit {

bool moneyGatePasses(const QJsonObject &conditions,
                     const std::weak_ptr<platform::AlertViewDelegate> &delegate)
{
    if (json::integer(conditions, QStringLiteral("is_tiecard")) == 0) {
        showQuestion(kNoCardTag, QStringLiteral("您还未绑定银行卡，请先绑定"), delegate);
        return false;
    }
    if (json::integer(conditions, QStringLiteral("is_pay_pwd")) == 0) {
        showQuestion(kNoTradingPasswordTag, QStringLiteral("您尚未设定交易密码，请先设定"), delegate);
        return false;
    }
    return true;
}

void showQuestion(int tag, const QString &message, const std::weak_ptr<platform::AlertViewDelegate> &delegate)
{
    auto alert = platform::AlertView::create(QString(), message, delegate, QStringLiteral("取消"),
                                             {QStringLiteral("同意")});
    // The tag is set before showing, so any answer the delegate gets already carries the tag of
    // the step that is missing.
    alert->setTag(tag);
    alert->show();
}

} // namespace kit
