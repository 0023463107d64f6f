/*
 * Builds the bind-success page and routes its "返回" button. setUI stacks a centred image, three
 * centred lines and the button downward from y 104, with sizes and gaps scaled by screen width /
 * 320. loginClick checks its flags in a fixed order: the broker flag first, then the
 * product-detail flag, then the marker text, and finally the "我" tab. popVCAction hides the tab
 * bar and pops this page.
 */
#include "BangdingRemindViewController.h"

#include "DepositViewController.h"
#include "RechargeViewController.h"

#include "account/MyViewController.h"
#include "account/SetTableViewController.h"
#include "broker/agentAgreementViewController.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "products/FinancialDetailViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/ReturnByClass.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>

namespace {

// A line of text as wide as its text, centred on the screen.
void centre(QLabel *label, double y, double height)
{
    const double w = platform::Screen::main().width();
    // The label is as wide as its text plus 2, capped at the screen. For example, a 200-wide text
    // at w = 375 is placed at x 87.5.
    const double width = qMin(w, QFontMetricsF(label->font()).horizontalAdvance(label->text()) + 2);
    platform::setFrame(label, QRectF((w - width) / 2, y, width, height));
}

} // namespace

BangdingRemindViewController::BangdingRemindViewController() = default;

void BangdingRemindViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("绑卡提示"), QString(), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
    setUI();
}

void BangdingRemindViewController::setUI()
{
    const double w = platform::Screen::main().width();
    // The image side grows with the screen: 54 at w = 320. The lines then fall at 188, 248 and
    // 308, and the button at 368.
    const double side = w * 54 / 320;
    auto *image = new QLabel(view());
    platform::setFrame(image, QRectF((w - side) / 2, 104, side, side));
    image->setPixmap(imageNamed(QStringLiteral("Congcg")));
    image->setScaledContents(true);
    double y = 104 + side + 30;
    const util::LabelStyle line{.size = 25, .color = Qt::black, .alignment = Qt::AlignCenter};
    centre(util::makeLabel(view(), QStringLiteral("绑卡成功"), line), y, 30);
    y += 30 + 30;
    centre(util::makeLabel(view(), QStringLiteral("成功之后就可以购买了！"), line), y, 30);
    y += 30 + 30;
    centre(util::makeLabel(view(), QStringLiteral("如有问题，请咨询客服电话400-8052-731"),
                           {.size = 15, .color = style::lightGrey(), .alignment = Qt::AlignCenter}),
           y, 20);
    y += 20 + w * 40 / 320;
    auto *back = new CustomButton(view());
    back->setObjectName(QStringLiteral("returnButton"));
    // The button is inset by w·30/320 on each side: at w = 320 it starts at 30 and is 260 wide.
    platform::setFrame(back, QRectF(w * 30 / 320, y, w - 2 * w * 30 / 320, 44));
    back->setBackgroundImage(imageNamed(QStringLiteral("Loginbtn")));
    back->setText(QStringLiteral("返回"));
    back->setTitleColor(Qt::white);
    back->setTitleFont(util::systemFont(17));
    connect(back, &QAbstractButton::clicked, this, &BangdingRemindViewController::loginClick);
}

void BangdingRemindViewController::loginClick()
{
    // The broker flag outranks the product-detail flag and the marker. When set, it pushes the
    // agreement page onto this stack instead of returning anywhere.
    if (m_agentBool) {
        auto agreement = std::make_shared<agentAgreementViewController>();
        shell::tabBarAnimateHide();
        if (platform::NavigationController *nav = navigationController())
            nav->pushViewController(agreement, true);
        return;
    }
    if (m_fromInvestVC) {
        // On the product-detail route, the closure shows the tab bar and posts the notification
        // "产品详情绑卡".
        kit::returnTo<FinancialDetailViewController>([] {
            shell::tabBarAnimateShow();
            platform::NotificationCenter::defaultCenter().post(QStringLiteral("产品详情绑卡"));
        });
        return;
    }
    // The marker is compared exactly. Empty or unknown text falls through to the "我" tab, the only
    // marker route that shows the tab bar.
    if (m_isString == QStringLiteral("充值")) {
        kit::returnTo<RechargeViewController>([] { shell::tabBarAnimateHide(); });
        return;
    }
    if (m_isString == QStringLiteral("提现")) {
        kit::returnTo<DepositViewController>([] { shell::tabBarAnimateHide(); });
        return;
    }
    if (m_isString == QStringLiteral("设置")) {
        kit::returnTo<SetTableViewController>([] { shell::tabBarAnimateHide(); });
        return;
    }
    kit::returnTo<MyViewController>([] { shell::tabBarAnimateShow(); });
}

void BangdingRemindViewController::popVCAction(QObject *)
{
    // The sender argument is ignored; the tab bar is hidden before the animated pop.
    shell::tabBarAnimateHidden();
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
