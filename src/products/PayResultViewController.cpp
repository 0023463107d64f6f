/*
 * Shows the purchase-success screen: an image, a title, a customer-service line and a back button.
 * The image, the button's position and the button's width scale with the view's width against a
 * 320-point design. loginClick decides where back leads. If any FinancialViewController is in the
 * root navigation stack, it selects the "我" tab; otherwise it returns to the home screen and marks
 * the home tab as shown. In both cases the tab bar comes back.
 */
#include "PayResultViewController.h"

#include "FinancialViewController.h"
#include "HomeViewController.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/ReturnByClass.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/View.h"

#include <QLabel>

namespace {

constexpr int kHomeTab = 0;
constexpr int kMeTab = 3;

} // namespace

PayResultViewController::PayResultViewController() = default;

void PayResultViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("购买提示"), QString(), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
    setUI();
}

void PayResultViewController::setUI()
{
    const double w = platform::frame(view()).width();
    // The image side scales from 54 at width 320: at width 375 it is about 63.3.
    const double side = w * 54 / 320;
    auto *image = new QLabel(view());
    image->setObjectName(QStringLiteral("payResultImage"));
    image->setPixmap(imageNamed(QStringLiteral("Congcg")));
    image->setScaledContents(true);
    platform::setFrame(image, QRectF((w - side) / 2, 104, side, side));
    image->show();

    // Each element is placed from the bottom of the one above it, so a larger image pushes the
    // title, the hotline line and the button down.
    const double titleY = 104 + side + 30;
    util::makeLabel(view(), QRectF(0, titleY, w, 30), QStringLiteral("购买成功"),
                    {.size = 25, .color = Qt::black, .alignment = Qt::AlignCenter});
    const double hotlineY = titleY + 30 + 30;
    util::makeLabel(view(), QRectF(0, hotlineY, w, 20),
                    QStringLiteral("如有问题，请咨询客服电话400-8052-731"),
                    {.size = 15, .color = style::lightGrey(), .alignment = Qt::AlignCenter});

    auto *back = new CustomButton(view());
    back->setObjectName(QStringLiteral("payResultBack"));
    back->setBackgroundImage(imageNamed(QStringLiteral("Loginbtn")));
    back->setText(QStringLiteral("返回"));
    back->setTitleColor(Qt::white);
    back->setTitleFont(util::systemFont(17));
    // At 30 and 260 of 320, the button is centred with equal margins, and it lies a scaled 60
    // points below the hotline line.
    platform::setFrame(back, QRectF(w * 30 / 320, hotlineY + 20 + w * 60 / 320, w * 260 / 320, 44));
    back->show();
    connect(back, &QAbstractButton::clicked, this, &PayResultViewController::loginClick);
}

void PayResultViewController::loginClick()
{
    const std::shared_ptr<platform::NavigationController> root = shell::rootNavigation();
    bool fromList = false;
    if (root) {
        // Any FinancialViewController found anywhere in the stack counts, whatever its position.
        for (const std::shared_ptr<platform::ViewController> &screen : root->viewControllers())
            fromList = fromList || dynamic_cast<FinancialViewController *>(screen.get());
    }
    if (fromList) {
        // After a purchase that started from the list, back leads to the "我" tab instead of home.
        shell::selectTab(kMeTab);
        shell::tabBarAnimateShow();
        return;
    }
    shell::tabBarAnimateShow();
    // The home screen at the root may lie under another tab's screen ("我" > 我的理财 > ...): once it is
    // shown, the home tab is the lit one, and a tap on the tab left behind opens it again.
    if (kit::returnTo<HomeViewController>())
        shell::tabScreenShown(kHomeTab);
}
