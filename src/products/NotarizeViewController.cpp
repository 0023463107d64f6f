/*
 * Builds the payment-confirmation screen and wires its two buttons. viewDidLoad draws the bar and
 * background, then setUI lays out a rich-text notice, a trading-password row with a "忘记密码" link
 * under it, and a submit button placed from that row. The password field is kept in a QPointer, so
 * passwordField returns null once the field is gone. "确认" only closes the keyboard, while "忘记密码"
 * pushes the trading-password reset.
 */
#include "NotarizeViewController.h"

#include "account/ModifyTradingPassword.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>
#include <QLineEdit>

NotarizeViewController::NotarizeViewController()
{
    // Back pops without bringing the tab bar back.
    setBackStyle(Back::LeaveTabBar);
}

void NotarizeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("付款确认"), QString(), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
    setUI();
}

void NotarizeViewController::setUI()
{
    // The width is taken from the view's frame, and the two factors scale heights and gaps to the
    // screen.
    const double w = platform::frame(view()).width();
    const double s = util::heightFactor();
    const double k = util::widthFactor();

    // The notice starts just under the 64-point bar and is 30 scaled points high; its three spans
    // colour the middle part red between dark grey text.
    QLabel *notice = util::makeLabel(view(), QRectF(12, 64, w - 12, 30 * s), QString(), {.size = 14});
    notice->setObjectName(QStringLiteral("notarizeNotice"));
    notice->setTextFormat(Qt::RichText);
    notice->setText(QStringLiteral("<span style=\"color:%1\">金额将自动打入</span>"
                                   "<span style=\"color:red\">招商银行(尾号1093)</span>"
                                   "<span style=\"color:%1\">的卡</span>")
                        .arg(style::darkGrey().name()));

    // The row starts below the notice with a scaled 30-point gap: at both factors 1, it starts at
    // 64 + 30 + 30 = 124.
    const kit::FormRow row =
        kit::addFormRow(view(), 64 + 30 * s + 30 * k, QStringLiteral("交易密码"), 70,
                        QStringLiteral("请输入交易密码"), true, util::KeyboardTypeDefault);
    platform::setTextColor(row.label, style::darkGrey());
    // This pointer is what passwordField returns.
    m_passwordField = row.field;
    m_passwordField->setObjectName(QStringLiteral("passwordField"));

    const QRectF box = platform::frame(row.box);
    auto *forgot = new CustomButton(view());
    forgot->setObjectName(QStringLiteral("forgotButton"));
    forgot->setText(QStringLiteral("忘记密码"));
    forgot->setTitleColor(style::brandBlue());
    forgot->setTitleFont(util::systemFont(14));
    forgot->setTitleAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The link is right-aligned 12 points inside the row box's right edge and 4 points below it:
    // for a box ending at x 320, it spans 228 to 308.
    platform::setFrame(forgot, QRectF(box.right() - 12 - 80, box.bottom() + 4, 80, 20));
    forgot->show();
    connect(forgot, &QAbstractButton::clicked, this, &NotarizeViewController::registerClick);

    // kit::addSubmitButton places the button relative to the same row, so moving the row moves the
    // button with it.
    CustomButton *confirm = kit::addSubmitButton(view(), row, QStringLiteral("确认"));
    connect(confirm, &QAbstractButton::clicked, this, &NotarizeViewController::loginClick);
}

void NotarizeViewController::loginClick()
{
    // There is no payment behind this screen: reporting one as made without asking the server, or even
    // reading the password, would tell the user money moved when none did. Until a payment comes with it,
    // the tap only closes the keyboard.
    platform::endEditing(view());
}

void NotarizeViewController::registerClick()
{
    auto reset = std::make_shared<ModifyTradingPassword>();
    // The screen's own navigation is tried first and the root navigation second; with neither, the
    // reset is dropped and nothing opens.
    if (platform::NavigationController *own = navigationController())
        own->pushViewController(reset, true);
    else if (auto nav = shell::rootNavigation())
        nav->pushViewController(reset, true);
}
