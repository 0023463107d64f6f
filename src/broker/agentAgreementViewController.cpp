/*
 * Shows the broker agreement the server supplies, with an "同意" button on the bar. The button asks
 * for confirmation in an alert; "是" (button index 1) pushes the certification screen, while "否"
 * only closes the alert.
 */
#include "agentAgreementViewController.h"

#include "AgentCertificationViewController.h"

#include "core/util/JsonReaders.h"
#include "ui/common/ServerPages.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

agentAgreementViewController::agentAgreementViewController() = default;

void agentAgreementViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("经纪人协议"), QStringLiteral("同意"), view(), true);
    loadData();
}

void agentAgreementViewController::loadData()
{
    m_page.load(serverpages::BrokerAgreement);
}

void agentAgreementViewController::pageLoaded(const QJsonObject &page)
{
    // Only the first arrival builds the web view.
    if (m_showWebView)
        return;
    // The bottom 44 points stay free.
    const QRectF screen = platform::Screen::main().bounds();
    // The height leaves out the 64-point top bar and 44 points at the bottom: on a 568-high screen
    // the view spans y 64–524.
    m_showWebView = ServerPage::showHtml(view(), QRectF(0, 64, screen.width(), screen.height() - 108),
                                         json::text(page, QStringLiteral("ecoman_agreement")));
    m_showWebView->setObjectName(QStringLiteral("showWebView"));
}

void agentAgreementViewController::rightBtnClick(QObject *)
{
    // Asked whether or not the text has arrived: the agreement is the same for everyone.
    m_showAlertView = platform::AlertView::create(
        QStringLiteral("温馨提示"), QStringLiteral("是否确认同意经纪人协议"),
        weakThis<agentAgreementViewController>(), QStringLiteral("否"), {QStringLiteral("是")});
    m_showAlertView->show();
}

void agentAgreementViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView,
                                                                 int buttonIndex)
{
    // Answers from any other alert, or after this alert was cleared, are ignored; clearing it
    // before acting means the same alert is answered only once.
    if (alertView != m_showAlertView.get())
        return;
    m_showAlertView.reset();
    if (buttonIndex == 1)
        addEcoman();
}

void agentAgreementViewController::addEcoman()
{
    // Without a navigation controller the confirmation does nothing.
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(std::make_shared<AgentCertificationViewController>(), true);
}
