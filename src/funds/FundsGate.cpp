#include "FundsGate.h"

#include "BangDingBankViewController.h"

#include "account/ShezhiJiaoyiViewController.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "ui/common/Shell.h"

#include "platform/AlertView.h"
#include "platform/NavigationController.h"

namespace fundsgate {

bool passes(const QJsonObject &answer, const std::weak_ptr<platform::AlertViewDelegate> &delegate)
{
    const QJsonObject data = json::object(envelope::data(answer));
    if (json::integer(data, QStringLiteral("is_tiecard")) == 0) {
        showQuestion(kNoCardTag, QStringLiteral("您还未绑定银行卡，请先绑定"), delegate);
        return false;
    }
    if (json::integer(data, QStringLiteral("is_pay_pwd")) == 0) {
        showQuestion(kNoTradingPasswordTag, QStringLiteral("您尚未设定交易密码，请先设定"), delegate);
        return false;
    }
    return true;
}

void showQuestion(int tag, const QString &message, const std::weak_ptr<platform::AlertViewDelegate> &delegate)
{
    auto alert = platform::AlertView::create(QString(), message, delegate, QStringLiteral("取消"),
                                             {QStringLiteral("同意")});
    alert->setTag(tag);
    alert->show();
}

void answered(int tag, int buttonIndex, const QString &marker)
{
    if (buttonIndex != 1)
        return;
    std::shared_ptr<platform::ViewController> next;
    if (tag == kNoCardTag) {
        auto bind = std::make_shared<BangDingBankViewController>();
        bind->setIscataoryStr(marker);
        bind->setIsBack(true);
        next = bind;
    } else if (tag == kNoTradingPasswordTag) {
        auto set = std::make_shared<ShezhiJiaoyiViewController>();
        set->setTypeStr(marker);
        next = set;
    } else {
        return;
    }
    if (const auto root = shell::rootNavigation())
        root->pushViewController(next, true);
}

} // namespace fundsgate
