/*
 * Builds the page that closes a top-up or a withdrawal from strings set before the view loads: the
 * kind picks the title and headline, the result picks the image, headline and note, and the
 * failure message fills the note. "返回" then goes back to the screen named by the start marker, or
 * to the broker home when the agent flag is set. setupUI reads these values once, so the setters
 * must run before viewDidLoad; changing them later redraws nothing.
 */
#include "ReminderViewController.h"

#include "FundsStyle.h"
#include "VerifyViewController.h"
#include "YuEZhangViewController.h"

#include "broker/AgentViewController.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/ReturnToScreen.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/ShownText.h"
#include "platform/View.h"

#include <QLabel>

namespace {

// The screen's lines, centred across its width, wrapped when long.
util::LabelStyle line(double size, const QColor &colour)
{
    // Size and colour differ per line. Centring and wrapping are the same for all three lines.
    return {.size = size, .color = colour, .alignment = Qt::AlignCenter, .wordWrap = true};
}

} // namespace

ReminderViewController::ReminderViewController()
{
    // Back to the payment or withdrawal screen, the tab bar left where it is.
    setBackStyle(Back::LeaveTabBar);
}

void ReminderViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Only the exact string "提现" gives the withdrawal title. An empty kind or any other kind gets
    // the top-up title.
    const bool withdrawal = m_typrStr == QStringLiteral("提现");
    TshowNavBarWithTwoBtnHUDByNavTitle(withdrawal ? QStringLiteral("提现提示") : QStringLiteral("充值提示"),
                                       QString(), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
    setupUI();
}

void ReminderViewController::setupUI()
{
    const double s = util::widthFactor();
    const double w = view()->width();
    const bool withdrawal = m_typrStr == QStringLiteral("提现");
    // Only "1" counts as a failure. "0", an empty string or any other value shows the success
    // image, headline and note.
    const bool failed = m_resultStr == QStringLiteral("1");

    // The chosen name is kept so that imageName() reports which picture is on screen.
    m_imageName = failed ? QStringLiteral("Congsb") : QStringLiteral("Congcg");
    auto *image = new QLabel(view());
    image->setObjectName(QStringLiteral("resultImage"));
    image->setPixmap(imageNamed(m_imageName));
    image->setScaledContents(true);
    // A square 54·s wide, centred across the width. For example, a 375-wide view with s = 1 puts
    // it at x 160.5, y 104.
    platform::setFrame(image, QRectF((w - 54 * s) / 2, 104, 54 * s, 54 * s));

    QString headline;
    if (withdrawal)
        headline = failed ? QStringLiteral("提现申请失败") : QStringLiteral("提现申请成功");
    else
        headline = failed ? QStringLiteral("充值失败") : QStringLiteral("充值成功,2分钟内到账");
    // A failure note is the server message passed through shownText with 60 and 2. A success
    // always reads the fixed note, whatever m_msgStr holds.
    const QString note = failed ? platform::shownText(m_msgStr, 60, 2) : QStringLiteral("提示：操作成功");

    const double width = view()->width();
    // Each label sits 30 points below the previous frame's bottom, so the headline, the note and
    // the hotline stack down from the image.
    m_headline = util::makeLabel(view(), QRectF(0, platform::frame(image).bottom() + 30, width, 30), headline,
                                 line(25, Qt::black));
    m_headline->setObjectName(QStringLiteral("headline"));
    m_note = util::makeLabel(view(), QRectF(0, platform::frame(m_headline).bottom() + 30, width, 30), note,
                             line(25, Qt::black));
    m_note->setObjectName(QStringLiteral("note"));
    QLabel *hotline =
        util::makeLabel(view(), QRectF(0, platform::frame(m_note).bottom() + 30, width, 20),
                        QStringLiteral("如有问题，请咨询客服电话400-8052-731"), line(15, style::lightGrey()));

    auto *back = new CustomButton(view());
    back->setObjectName(QStringLiteral("backButton"));
    back->setBackgroundImage(imageNamed(QStringLiteral("Loginbtn")));
    back->setText(QStringLiteral("返回"));
    back->setTitleColor(Qt::white);
    back->setTitleFont(util::systemFont(17));
    // The button keeps a 30·s margin on each side and sits 40·s below the hotline.
    platform::setFrame(back, QRectF(30 * s, platform::frame(hotline).bottom() + 40 * s, w - 60 * s, 44));
    connect(back, &QAbstractButton::clicked, this, &ReminderViewController::loginClick);
}

void ReminderViewController::loginClick()
{
    // The agent flag takes precedence over the marker. The broker home is returned to, and its tab
    // bar is shown by the callback handed to the return.
    if (m_isAgent) {
        kit::returnTo<AgentViewController>([] { shell::tabBarAnimateShow(); });
        return;
    }
    // Markers are compared exactly. A marker that matches none of the three leaves the button
    // doing nothing.
    if (m_typeBackStr == QStringLiteral("账户余额界面")) {
        kit::returnTo<YuEZhangViewController>();
    } else if (m_typeBackStr == QStringLiteral("经纪人界面")) {
        // The broker home is a tab screen: its bar comes back even when the home is not in the stack.
        kit::returnTo<AgentViewController>();
        // This is called right after the return rather than as its callback, so the bar is shown
        // even when that screen was not in the stack.
        shell::tabBarAnimateShow();
    } else if (m_typeBackStr == QStringLiteral("支付验证页面")) {
        kit::returnTo<VerifyViewController>();
    }
}
