/*
 * Runs the card and trading-password gate shared by the top-up and the withdrawal. gatePasses
 * hands the answer's data payload to kit::moneyGatePasses. gateAnswered turns an agreed gate
 * question into the binding form or the trading-password screen, carrying the caller's marker.
 */
#include "FundsGate.h"

#include "BangDingBankViewController.h"

#include "account/ShezhiJiaoyiViewController.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "ui/common/MoneyGate.h"
#include "ui/common/Shell.h"

#include "platform/NavigationController.h"

namespace funds {

bool gatePasses(const QJsonObject &answer, const std::weak_ptr<platform::AlertViewDelegate> &delegate)
{
    return kit::moneyGatePasses(json::object(envelope::data(answer)), delegate);
}

void gateAnswered(int tag, int buttonIndex, const QString &marker)
{
    // Any button other than index 1 pushes nothing.
    if (buttonIndex != 1)
        return;
    std::shared_ptr<platform::ViewController> next;
    if (tag == kit::kNoCardTag) {
        auto bind = std::make_shared<BangDingBankViewController>();
        bind->setIscataoryStr(marker);
        bind->setIsBack(true);
        next = bind;
    } else if (tag == kit::kNoTradingPasswordTag) {
        auto set = std::make_shared<ShezhiJiaoyiViewController>();
        set->setTypeStr(marker);
        next = set;
    } else {
        // A tag that is neither gate question is ignored.
        return;
    }
    // With no root navigation, nothing is pushed.
    if (const auto root = shell::rootNavigation())
        root->pushViewController(next, true);
}

} // namespace funds
