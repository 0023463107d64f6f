/*
 * First top-up screen: an amount form with the balance, the limit notes and a 充值 button. Each time
 * the screen appears it asks for the balance shown in the form's label. The button sends the gate
 * query first; gateAnswered goes on only when funds::gatePasses allows, then checks the typed
 * amount and pushes PayViewController with the shown amount, the fen amount and the back marker.
 * Question alerts raised by the gate are answered through funds::gateAnswered with the marker 充值.
 */
#include "RechargeViewController.h"

#include "FundsGate.h"
#include "PayViewController.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/Money.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/MoneyGate.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/View.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Tells funds::gateAnswered which flow a question alert belongs to.
const QString kMarker = QStringLiteral("充值");
// Top-up limits: at least 100 yuan and at most 1,000,000 yuan, matching the first note.
constexpr Money kLeast = Money::fromYuan(100);
constexpr Money kMost = Money::fromYuan(1000000);

} // namespace

RechargeViewController::RechargeViewController()
{
    // Back to the opener, itself a pushed screen without the tab bar.
    setBackStyle(Back::LeaveTabBar);
}

QLabel *RechargeViewController::menoryLable() const
{
    return m_menoryLable;
}

QLineEdit *RechargeViewController::codeTextField() const
{
    return m_codeTextField;
}

void RechargeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("充值"), QString(), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
    setupUI();
}

void RechargeViewController::setupUI()
{
    const kit::MoneyForm form =
        kit::addMoneyForm(view(), QStringLiteral("充值金额(元)"), QStringLiteral("100元起"));
    m_menoryLable = form.menoryLable;
    m_codeTextField = form.codeTextField;
    // Each note here gets one line.
    const double notesBottom = kit::addNotes(
        view(), form.bottom,
        {QStringLiteral("温馨提示:"), QStringLiteral("1、单笔充值最低100，最高100万"),
         QStringLiteral("2、充值免手续费"), QStringLiteral("3、充值成功后，会在账户余额中显示")},
        {1, 1, 1, 1});
    CustomButton *button =
        kit::addMainButton(view(), notesBottom + 30 * util::widthFactor(), QStringLiteral("充值"));
    connect(button, &QAbstractButton::clicked, this, &RechargeViewController::loginClick);
}

void RechargeViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // Asked on every appearance, so the balance is current again when the user comes back from a
    // payment.
    m_balance.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void RechargeViewController::balanceLoaded(const QJsonObject &answer)
{
    if (m_menoryLable)
        m_menoryLable->setText(
            json::shownText(json::object(envelope::data(answer)), QStringLiteral("asset"), 20, 1));
}

void RechargeViewController::loginClick()
{
    // No amount is checked until the gate query has answered.
    m_gate.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void RechargeViewController::gateAnswered(const QJsonObject &answer)
{
    if (!funds::gatePasses(answer, weakThis<RechargeViewController>()))
        return;
    const QString typed = m_codeTextField ? m_codeTextField->text() : QString();
    const TypedAmountPolicy &policy = typedAmountPolicy(AmountForm::TopUp);
    const TypedMoney amount(typed);
    // Checks run in order: a blank amount, then less than 100 (so 99.5 fails), then above the most
    // the policy allows.
    if (!kit::checksPass({{!CMManager::sharedCMManager().isBlankString(typed), policy.blankMessage},
                          {amount.money() >= kLeast, QStringLiteral("充值金额不能少于100")},
                          {!policy.isAbove(amount, kMost), QStringLiteral("充值金额不能多于100万")}}))
        return;
    // What the next screen shows is what it charges: the amount as read, not the
    // text as typed.
    auto pay = std::make_shared<PayViewController>();
    // The shown amount is the policy's reading of the typed text, and the fen text below comes
    // from the same parsed amount.
    pay->setNumMoneyStr(policy.sent(typed));
    pay->setTypeBackStr(m_typeBackStr);
    pay->setZhenshiChuanStr(amount.money().toFenText());
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(pay, true);
}

void RechargeViewController::showAlertWithTag(int tag, const QString &message)
{
    kit::showQuestion(tag, message, weakThis<RechargeViewController>());
}

void RechargeViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    // The alert's tag tells funds::gateAnswered which question was answered.
    funds::gateAnswered(alertView->tag(), buttonIndex, kMarker);
}
