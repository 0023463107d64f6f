#include "DepositViewController.h"

#include "AffirmPayView.h"
#include "FundsGate.h"
#include "ReminderViewController.h"

#include "account/ModifyTradingPassword.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/MoneyGate.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace {

const QString kMarker = QStringLiteral("提现");
constexpr Money kLeast = Money::fromYuan(2);
// The newest statement rows read around a withdrawal: its own row, if made, is among them.
constexpr int kStatementRows = 20;

QVariantMap statementPage()
{
    return {{QStringLiteral("userid"), util::storedUserId()},
            {QStringLiteral("p"), QStringLiteral("1")},
            {QStringLiteral("psize"), QString::number(kStatementRows)}};
}

} // namespace

DepositViewController::DepositViewController()
{
    // Whether this withdrawal costs the fee is a notice, not something the user
    // asked for.
    m_withdrawNumber.setSilentRefusal(true);
    // A balance that did not come leaves an amount waiting for it unchecked: the person is told and taps
    // again.
    m_balance.setRefusalHandler([this](const QJsonObject &answer) {
        m_checkOnBalance = false;
        kit::showTip(envelope::message(answer));
    });
    m_balance.setFailureHandler([this] { m_checkOnBalance = false; });
    // The withdrawal is judged by its own row should its answer be lost: what the statement held before is
    // read first.
    m_outcome.setReadBefore(QStringLiteral("Cas"), QStringLiteral("GetRecordLog"), statementPage,
                            [this](const QJsonObject &answer) {
                                m_statementBefore.take(
                                    json::object(envelope::data(answer)).value(QStringLiteral("content")));
                            });
    m_outcome.setTruth(QStringLiteral("Cas"), QStringLiteral("GetRecordLog"), statementPage,
                       [this](const QJsonObject &truth) { return withdrawalVerdict(truth); });
    m_outcome.setTexts({.notDone = QStringLiteral("本次提现未完成，您可以重新提现"),
                        .elsewhere = QStringLiteral(
                            "账户余额明细中有一笔同金额的新提现，无法确认是否为本次提现，请在账户余额中查看，"
                            "请勿重复提现"),
                        .notKnown = undecidedText()});
}

QLabel *DepositViewController::menoryLable() const
{
    return m_menoryLable;
}

QLineEdit *DepositViewController::codeTextField() const
{
    return m_codeTextField;
}

void DepositViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("提现"), QString(), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
    setUI();
}

void DepositViewController::setUI()
{
    const kit::MoneyForm form =
        kit::addMoneyForm(view(), QStringLiteral("提现金额(元)"), QStringLiteral("2元起"));
    m_menoryLable = form.menoryLable;
    m_codeTextField = form.codeTextField;
    const double notesBottom =
        kit::addNotes(view(), form.bottom,
                      {QStringLiteral("温馨提示:"),
                       QStringLiteral("1."
                                      "每月提现2次免手续费，超过2次后每笔2元，最低金额为2元，单"
                                      "笔最高金额100万"),
                       QStringLiteral("2.提现后将自动转到您绑定的银行卡"),
                       QStringLiteral("3.提现到账时间:工作日15:00点前提现预计当日到账，15:"
                                      "00点后提现预计下一个工作日到账.")},
                      {1, 2, 1, -1});
    CustomButton *button =
        kit::addMainButton(view(), notesBottom + 30 * util::widthFactor(), QStringLiteral("提现"));
    connect(button, &QAbstractButton::clicked, this, &DepositViewController::loginClick);
}

void DepositViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    m_balance.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void DepositViewController::balanceLoaded(const QJsonObject &answer)
{
    const QJsonObject data = json::object(envelope::data(answer));
    if (m_menoryLable)
        m_menoryLable->setText(json::shownText(data, QStringLiteral("asset"), 20, 1));
    m_moneyStr = Money::fromServer(data, QStringLiteral("asset_sum"));
    // An answer that holds no amount is no balance either: nothing is judged against it.
    m_balanceArrived = m_moneyStr.isValue();
    m_withdrawNumber.send({{QStringLiteral("userid"), util::storedUserId()}});
    if (std::exchange(m_checkOnBalance, false)) {
        if (!m_balanceArrived) {
            // The next tap asks again.
            kit::showTransportFailure();
            return;
        }
        checkAmount();
    }
}

void DepositViewController::withdrawNumberLoaded(const QJsonObject &answer)
{
    // Only a count the server gave warns of the fee; an answer without one says nothing about it.
    const QJsonObject data = json::object(envelope::data(answer));
    if (json::isNumeric(data.value(QStringLiteral("number"))) &&
        json::integer(data, QStringLiteral("number")) == 0)
        kit::showTip(QStringLiteral("本次提现需扣除2元手续费"));
}

void DepositViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    goBack(Back::LeaveTabBar);
    if (m_isAgent)
        shell::tabBarAnimateShow();
}

void DepositViewController::loginClick()
{
    platform::endEditing(view());
    if (m_outcome.isUnknown()) {
        m_outcome.run({});
        return;
    }
    m_gate.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void DepositViewController::gateAnswered(const QJsonObject &answer)
{
    if (!funds::gatePasses(answer, weakThis<DepositViewController>()))
        return;
    // A balance that has not arrived (the screen opened while the server could not be reached, or its
    // answer held no amount) is not a balance of nought: it is asked for, and the amount checked against it
    // once it is in.
    const bool typed =
        m_codeTextField && !CMManager::sharedCMManager().isBlankString(m_codeTextField->text());
    if (typed && !m_balanceArrived) {
        m_checkOnBalance = true;
        m_balance.send({{QStringLiteral("userid"), util::storedUserId()}});
        return;
    }
    checkAmount();
}

void DepositViewController::checkAmount()
{
    const QString typed = m_codeTextField ? m_codeTextField->text() : QString();
    const TypedAmountPolicy &policy = typedAmountPolicy(AmountForm::Withdrawal);
    const TypedMoney amount(typed);
    // A balance figure that holds no amount lets nothing be withdrawn.
    if (!kit::checksPass(
            {{!CMManager::sharedCMManager().isBlankString(typed), policy.blankMessage},
             {!policy.isAbove(amount, m_moneyStr.orZero()), QStringLiteral("您提现余额不能大于账户余额喽")},
             {amount.money() >= kLeast, QStringLiteral("提现金额不能低于2元")}}))
        return;
    m_typed = policy.sent(typed);
    m_withdrawn = amount.money();
    m_outcome.run([this] { openSheet(); });
}

void DepositViewController::openSheet()
{
    if (m_outcome.isUnknown() || view()->findChild<AffirmPayView *>())
        return;
    auto *sheet = new AffirmPayView(platform::Screen::main().bounds());
    sheet->setTixianMoney(m_typed);
    sheet->creatHUDUI();
    const std::weak_ptr<DepositViewController> weak = weakThis<DepositViewController>();
    sheet->setBlock([weak](const QString &result, const QString &message) {
        if (const auto screen = weak.lock())
            screen->pushResult(result, message);
    });
    sheet->setUnknownOutcomeBlock([weak] {
        if (const auto screen = weak.lock())
            screen->m_outcome.lost();
    });
    sheet->setPassWordBlock([weak] {
        const auto screen = weak.lock();
        if (!screen || !screen->navigationController())
            return;
        screen->navigationController()->pushViewController(std::make_shared<ModifyTradingPassword>(), true);
    });
    platform::addSubview(view(), sheet);
}

void DepositViewController::pushResult(const QString &result, const QString &message)
{
    if (!navigationController())
        return;
    auto reminder = std::make_shared<ReminderViewController>();
    reminder->setIsAgent(false);
    reminder->setTypeBackStr(typeBackStr());
    reminder->setTyprStr(kMarker);
    reminder->setMsgStr(message);
    reminder->setResultStr(result);
    navigationController()->pushViewController(reminder, true);
}

kit::LostAnswer::Verdict DepositViewController::withdrawalVerdict(const QJsonObject &truth) const
{
    const QJsonValue content = json::object(envelope::data(truth)).value(QStringLiteral("content"));
    if (!content.isArray())
        return kit::LostAnswer::Verdict::NotKnown;
    const QJsonArray rows = content.toArray();
    // A row of money out, of its amount, that the statement did not hold before; the balance tells nothing
    // here: a top-up or a payment elsewhere moves it too. Even that row carries nothing of this request:
    // another device may have withdrawn the same amount meanwhile.
    for (const QJsonValue &value : m_statementBefore.added(rows)) {
        const QJsonObject row = json::object(value);
        if (json::text(row, QStringLiteral("type")) == kMarker &&
            json::text(row, QStringLiteral("status")) == QLatin1String("-") &&
            Money::fromServer(row, QStringLiteral("money")) == m_withdrawn)
            return kit::LostAnswer::Verdict::Elsewhere;
    }
    if (!m_statementBefore.reachesBack(rows, kStatementRows))
        return kit::LostAnswer::Verdict::NotKnown;
    return kit::LostAnswer::Verdict::NotDone;
}

QString DepositViewController::undecidedText()
{
    return QStringLiteral("提现结果暂未确认，请勿重复提现，结果稍后会显示在账户余额中");
}

void DepositViewController::showAlertWithTag(int tag, const QString &message)
{
    kit::showQuestion(tag, message, weakThis<DepositViewController>());
}

void DepositViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    funds::gateAnswered(alertView->tag(), buttonIndex, kMarker);
}
