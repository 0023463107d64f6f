#include "ShezhiJiaoyiViewController.h"

#include "core/model/UserModel.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/StringHelpers.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

ShezhiJiaoyiViewController::ShezhiJiaoyiViewController()
{
    // Back leads to another pushed screen: the tab bar stays out of sight.
    setBackStyle(Back::KeepTabBarHidden);
    m_outcome.setAction(&m_setPaypwd);
    m_outcome.setLostHandler([this] { setUnknown(); });
    // The flag says only that the account has a trading password: another device may have set it first, and
    // then this one was refused. It is never told as this set's.
    m_outcome.setTruth(
        QStringLiteral("Goods"), QStringLiteral("ConfirmInvestment"),
        [] {
            return QVariantMap{{QStringLiteral("userid"), util::storedUserId()}};
        },
        [](const QJsonObject &truth) {
            return isSet(truth) ? kit::LostAnswer::Verdict::Elsewhere : kit::LostAnswer::Verdict::NotDone;
        });
    m_outcome.setTexts({.notDone = QStringLiteral("交易密码未设置成功，请重新设置"),
                        .elsewhere = QStringLiteral(
                            "账户已设有交易密码，但无法确认是本次所设的密码。如不确定，请在“设置-交易密码”中"
                            "重置交易密码")});
    m_outcome.setElsewhereHandler([this](const QJsonObject &) {
        learnPasswordSet();
        shell::tabBarAnimateHide();
        if (auto root = shell::rootNavigation())
            root->popViewController(true);
    });
    m_flag.setShowHUD(false);
    m_flag.setSilentRefusal(true);
    m_flag.setQuietFailure(true);
    m_setPaypwd.setRefusalHandler([this](const QJsonObject &answer) { setRefused(answer); });
}

void ShezhiJiaoyiViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupBar();
    setupExplanation();
    setupForm();
}

void ShezhiJiaoyiViewController::setupBar()
{
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("设定交易密码"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}

void ShezhiJiaoyiViewController::setupExplanation()
{
    const double w = platform::Screen::main().width();
    QLabel *label = util::labelWithFrame(view(), QRectF(12, 64, w - 12, 30 * util::heightFactor()),
                                         QStringLiteral("交易密码用于保障您的账户余额的安全"), Qt::AlignLeft);
    platform::setTextColor(label, style::darkGrey());
    label->show();
}

void ShezhiJiaoyiViewController::setupForm()
{
    const double s = util::widthFactor();
    const kit::FormRow first =
        kit::addFormRow(view(), 64 + 30 * s, QStringLiteral("交易密码"), 70,
                        QStringLiteral("请设置6位纯数字密码"), true, util::KeyboardTypeNumberPad);
    platform::setTextColor(first.label, style::darkGrey());
    _phoneTextField = first.field;
    _phoneTextField->setObjectName(QStringLiteral("phoneTextField"));

    const kit::FormRow second =
        kit::addFormRow(view(), platform::frame(first.box).bottom() + 1, QStringLiteral("确认密码"), 70,
                        QStringLiteral("请再次输入密码"), true, util::KeyboardTypeNumberPad);
    platform::setTextColor(second.label, style::darkGrey());
    _codeTextField = second.field;
    _codeTextField->setObjectName(QStringLiteral("codeTextField"));

    // The button sits further below the boxes than on the login forms.
    CustomButton *confirm = kit::addSubmitButton(view(), second, QStringLiteral("确定"));
    QRectF frame = platform::frame(confirm);
    frame.moveTop(platform::frame(second.box).bottom() + 70 * s);
    platform::setFrame(confirm, frame);
    connect(confirm, &QAbstractButton::clicked, this, &ShezhiJiaoyiViewController::loginClick);
}

void ShezhiJiaoyiViewController::loginClick()
{
    if (m_outcome.isUnknown()) {
        m_outcome.send({});
        return;
    }
    const QString payPwd = _phoneTextField->text();
    const QString repeat = _codeTextField->text();
    if (!kit::checksPass({{kit::judgeNum(payPwd), QStringLiteral("请正确设置6位纯数字密码")},
                          {kit::judgeNum(repeat), QStringLiteral("请正确设置6位纯数字密码")},
                          {payPwd == repeat, QStringLiteral("请输入相同密码")}}))
        return;
    m_outcome.send({{QStringLiteral("userid"), util::storedUserId()},
                    {QStringLiteral("pay_pwd"), util::md5(payPwd)},
                    {QStringLiteral("repeatpay_pwd"), util::md5(repeat)}});
}

void ShezhiJiaoyiViewController::learnPasswordSet()
{
    // The device keeps only that a trading password is set: the settings row then opens the menu.
    CMManager::sharedCMManager().getDict(QStringLiteral("pay_pwd"), QStringLiteral("1"));
    UserModel::sharedModel().setUse_pay_pwd(QStringLiteral("1"));
}

void ShezhiJiaoyiViewController::passwordSet(const QJsonObject &)
{
    learnPasswordSet();
    shell::tabBarAnimateHide();
    if (auto root = shell::rootNavigation())
        root->popViewController(true);
    if (m_typeStr == QLatin1String("fromDetailVC") && m_block)
        m_block();
}

void ShezhiJiaoyiViewController::setUnknown()
{
    // The typed password is put away: it may be set already.
    _phoneTextField->clear();
    _codeTextField->clear();
}

void ShezhiJiaoyiViewController::setRefused(const QJsonObject &answer)
{
    kit::showTip(envelope::message(answer));
    // A refusal may come from a password set earlier, elsewhere or by a set whose answer this device never
    // had: the server is asked, so that the device learns it. The screen stays: the password typed here is
    // not the account's.
    m_flag.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void ShezhiJiaoyiViewController::flagLoaded(const QJsonObject &answer)
{
    if (isSet(answer))
        learnPasswordSet();
}

bool ShezhiJiaoyiViewController::isSet(const QJsonObject &flag)
{
    return json::integer(json::object(envelope::data(flag)), QStringLiteral("is_pay_pwd")) != 0;
}
