#include "agentAgreementViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"

agentAgreementViewController::agentAgreementViewController() = default;

void agentAgreementViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("经纪人协议"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}
