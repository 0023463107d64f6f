/*
 * Second step of registration: the form takes a login password and an optional referrer for the
 * number that step 1 handed in through setPhoneStr. It sends them through m_outcome, which wraps
 * m_signup. A sign-up (signedUp) and a lost answer (signupUnknown) both end in backToLogin, which
 * fills the login screen with the number and the password kept in m_signupPassWord and pops back
 * to it. The agreement link loads a server page and opens its URL in a new screen.
 */
#include "RegisterTWOViewController.h"

#include "LoginViewController.h"
#include "PasswordOutcome.h"
#include "info/AboutUsViewController.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/ServerPages.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

RegisterTWOViewController::RegisterTWOViewController()
{
    // Back pops this screen; the floating tab bar stays where it is.
    setBackStyle(Back::LeaveTabBar);
    // m_outcome sends through m_signup; on a lost answer it shows the sign-up advice, then calls
    // signupUnknown.
    m_outcome.setAction(&m_signup);
    m_outcome.setTexts({.unqueried = passwordoutcome::signupText()});
    m_outcome.setLostHandler([this] { signupUnknown(); });
}

void RegisterTWOViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupBar();
    setupForm();
}

void RegisterTWOViewController::setupBar()
{
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("注册"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}

void RegisterTWOViewController::setupForm()
{
    const double s = util::widthFactor();
    const kit::FormRow passWord =
        kit::addFormRow(view(), 64 + 10 * s, QStringLiteral("登录密码"), 70,
                        QStringLiteral("6-16位,同时包含数字和字母两种"), true, util::KeyboardTypeDefault);
    // The password row's field is kept in m_phoneTextField, which passWordTextField returns.
    m_phoneTextField = passWord.field;
    m_phoneTextField->setObjectName(QStringLiteral("passWordTextField"));

    const kit::FormRow referrer =
        kit::addFormRow(view(), kit::nextRowTop(passWord), QStringLiteral("推  荐  人"), 70,
                        QStringLiteral("(选填)推荐人的手机号或邀请码"), false, util::KeyboardTypeDefault);
    m_codeTextField = referrer.field;
    m_codeTextField->setObjectName(QStringLiteral("referrerTextField"));

    CustomButton *done = kit::addSubmitButton(view(), referrer, QStringLiteral("注册完成"));
    connect(done, &QAbstractButton::clicked, this, &RegisterTWOViewController::loginClick);
    setupAgreementLink(done);
}

void RegisterTWOViewController::setupAgreementLink(QWidget *below)
{
    const double s = util::widthFactor();
    // The agreement line starts 5 below the button; the label sits at x 88 and the link right
    // after it.
    const double y = platform::frame(below).bottom() + 5;
    const QFont font = util::systemFont(13);
    const QFontMetricsF metrics(font);

    const QString agreeText = QStringLiteral("注册即同意");
    // The width is the text's advance rounded up plus 2: an advance of 64.3 gives 67, so the link
    // starts at x 155.
    const double labelW = std::ceil(metrics.horizontalAdvance(agreeText)) + 2;
    util::makeLabel(view(), QRectF(88, y, labelW, 20 * s), agreeText,
                    {.size = 13, .color = platform::rgba(0.5, 0.5, 0.5), .alignment = Qt::AlignCenter});

    const QString linkText = QStringLiteral("《网站服务协议》");
    auto *link = new CustomButton(view());
    link->setObjectName(QStringLiteral("agreementLink"));
    link->setText(linkText);
    link->setTitleColor(style::brandBlue());
    link->setTitleFont(font);
    link->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    platform::setFrame(link,
                       QRectF(88 + labelW, y, std::ceil(metrics.horizontalAdvance(linkText)) + 2, 20 * s));
    link->show();
    connect(link, &QAbstractButton::clicked, this, &RegisterTWOViewController::protocoldButtonClick);
}

void RegisterTWOViewController::loginClick()
{
    const CMManager &manager = CMManager::sharedCMManager();
    const QString passWord = m_phoneTextField->text();
    if (!kit::checksPass(
            {{manager.isValidatePassWord(passWord), QStringLiteral("请输入6-16位,同时包含数字和字母两种")}}))
        return;
    // The password goes out as typed, and the phone is the number from step 1, not a field on this
    // screen.
    QVariantMap params{{QStringLiteral("password"), passWord}, {QStringLiteral("phone"), m_phoneStr}};
    const QString referrer = m_codeTextField->text();
    // A blank referrer leaves the key out of the request rather than sending it empty.
    if (!manager.isBlankString(referrer))
        params.insert(QStringLiteral("recommender"), referrer);
    // The password is kept only when send returns true, so backToLogin hands on the password of
    // the request that went out.
    if (m_outcome.send(params))
        m_signupPassWord = passWord;
}

void RegisterTWOViewController::signedUp(const QJsonObject &)
{
    backToLogin(QStringLiteral("注册成功"));
}

void RegisterTWOViewController::signupUnknown()
{
    // Whether the account was made cannot be asked without a login attempt. The login screen gets the number
    // and the password, as after a sign-up: its "登录" tells, where a second sign-up would be refused.
    backToLogin(QString());
}

void RegisterTWOViewController::backToLogin(const QString &tip)
{
    // The login screen may be gone: then nothing is filled and the pop goes to the root.
    std::shared_ptr<LoginViewController> login = m_targat.lock();
    if (login)
        login->getphone(m_phoneStr, m_signupPassWord);
    // signupUnknown passes the empty tip, since m_outcome has already shown its advice.
    if (!tip.isEmpty())
        kit::showTip(tip);
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    if (login)
        nav->popToViewController(login.get(), true);
    else
        nav->popToRootViewController(true);
}

void RegisterTWOViewController::protocoldButtonClick()
{
    loadData();
}

void RegisterTWOViewController::loadData()
{
    // The answer arrives in agreementLoaded.
    m_agreement.load(serverpages::ServiceAgreement);
}

void RegisterTWOViewController::agreementLoaded(const QJsonObject &page)
{
    m_contentDict = page;
    // The page's "register_agreement" text becomes the new screen's URL; the whole record stays in
    // m_contentDict.
    auto agreement = std::make_shared<AboutUsViewController>();
    agreement->setTitleStr(QStringLiteral("网站服务协议"));
    agreement->setUrlStr(json::text(page, QStringLiteral("register_agreement")));
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(agreement, true);
}
