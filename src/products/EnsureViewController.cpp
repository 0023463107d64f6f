/*
 * Confirms an investment order for the product record in m_dataDict. On loading, the view asks for
 * the person's vouchers; vouchersLoaded builds the screen once from the first answer, while a
 * failed or refused answer shows a reload note whose tap asks again. The confirm button, or
 * Return, runs goToPay: it waits out unsettled card payments, checks the amount against the
 * product and then against the ticked voucher, and sends the order fields through m_outcome.
 * orderMade pushes the verify screen with the answer's data. m_isHave, m_voucher and the select
 * button together decide whether a voucher is shown and sent.
 */
#include "EnsureViewController.h"

#include "AmountCheck.h"
#include "ProductRecord.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/Money.h"
#include "funds/VerifyViewController.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/EnsureView.h"
#include "ui/common/Images.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"
#include "ui/common/UnsettledPayments.h"

#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// When m_judgeString equals this, the person is never offered a voucher: viewDidLoad clears
// m_isHave, and vouchersLoaded keeps it false whatever the answer holds.
const QString kNewUser = QStringLiteral("1");

} // namespace

EnsureViewController::EnsureViewController()
{
    // Without a voucher answer there is no order to confirm: an order sent then would leave out the voucher
    // the person holds. The screen says that it did not load, and a tap there asks again.
    const auto notLoaded = [this] {
        // Once the screen is built, a later failure leaves it as it is; before the view loads
        // there is nowhere to put the note.
        if (m_ensureView || !isViewLoaded())
            return;
        // The note is made only once and then reused, so repeated failures unhide the same note
        // rather than stacking new ones; it covers everything below the 64-point bar.
        if (!m_reloadNote)
            m_reloadNote = kit::addReloadNote(
                view(),
                QRectF(0, 64, platform::Screen::main().width(), platform::Screen::main().height() - 64),
                [this] { loadData(); });
        platform::setHidden(m_reloadNote, false);
        // Raised so that it stays above any view added since it was made.
        m_reloadNote->raise();
    };
    m_vouchers.setFailureHandler(notLoaded);
    // A refusal is handled like a failure, and its answer is not read.
    m_vouchers.setRefusalHandler([notLoaded](const QJsonObject &) { notLoaded(); });
    m_order.setFailureHandler([] { qCInfo(lcQelux).noquote() << QStringLiteral("输出") << "MakeOrder"; });
    // goToPay sends through m_outcome, which uses m_order as its action.
    m_outcome.setAction(&m_order);
    m_outcome.setTexts(
        {.unqueried = QStringLiteral("如已下单，未支付的订单将自动失效，不会扣款，您可以重新下单")});
}

void EnsureViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Cleared before any answer comes, so a new user's screen never shows a voucher.
    if (m_judgeString == kNewUser)
        m_isHave = false;
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("确认投资"), view(), true);
    loadData();
}

void EnsureViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    shell::tabBarAnimateHide();
}

void EnsureViewController::loadData()
{
    // Also called by the reload note's tap.
    m_vouchers.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void EnsureViewController::vouchersLoaded(const QJsonObject &answer)
{
    const QJsonArray vouchers = json::list(envelope::data(answer));
    // Only the first voucher is used; an empty list leaves m_voucher empty and m_isHave false.
    m_voucher = vouchers.isEmpty() ? QJsonObject() : json::object(vouchers.first());
    m_isHave = !vouchers.isEmpty() && m_judgeString != kNewUser;
    if (m_reloadNote)
        platform::setHidden(m_reloadNote, true);
    // initUI returns at once after the first build, so a later answer only refreshes the voucher
    // line.
    initUI();
    showVoucherLine();
}

void EnsureViewController::showVoucherLine()
{
    // Needs initUI to have run first, because m_selectButton and m_voucherLabel are made there.
    m_selectButton->setHidden(!m_isHave);
    m_voucherLabel->setText(
        QStringLiteral("代金券  %1元").arg(json::text(m_voucher, QStringLiteral("voucher_money"))));
    m_voucherLabel->setHidden(!m_isHave);
}

void EnsureViewController::initUI()
{
    // Built once, from the first voucher answer.
    if (m_ensureView)
        return;
    const double w = platform::Screen::main().width();

    // The rows stack at fixed heights: summary at 64, amount row at 142, voucher tick at 202,
    // confirm button at 252.
    m_ensureView = new EnsureView(QRectF(0, 64, w, 68), view());
    m_ensureView->setIsFirst(true);
    m_ensureView->projectName()->setText(json::shownText(m_dataDict, QStringLiteral("goods_name")));
    m_ensureView->setProfitNumber(json::text(m_dataDict, QStringLiteral("yield")));
    m_ensureView->setDateNumber(json::text(m_dataDict, QStringLiteral("end_time")));
    m_ensureView->show();

    auto *row = new QWidget(view());
    platform::setBackgroundColor(row, Qt::white);
    platform::setFrame(row, QRectF(0, 142, w, 50));
    row->show();
    util::makeLabel(row, QRectF(15, 0, 130, 50), QStringLiteral("投资金额（元）"),
                    {.color = style::darkGrey()});
    m_inputMoney = new QLineEdit(row);
    m_inputMoney->setObjectName(QStringLiteral("inputMoney"));
    m_inputMoney->setFrame(false);
    m_inputMoney->setFont(util::systemFont(15));
    platform::setTextColor(m_inputMoney, style::darkGrey());
    util::setKeyboardType(m_inputMoney, util::KeyboardTypeDecimalPad);
    // The placeholder shows the product's increasing_pay step and its high_pay ceiling.
    m_inputMoney->setPlaceholderText(QStringLiteral("%1元递增，%2元最高")
                                         .arg(json::text(m_dataDict, QStringLiteral("increasing_pay")),
                                              json::text(m_dataDict, QStringLiteral("high_pay"))));
    platform::setFrame(m_inputMoney, QRectF(145, 0, w - 145, 50));
    m_inputMoney->show();

    m_selectButton = new CustomButton(view());
    m_selectButton->setObjectName(QStringLiteral("selectButton"));
    m_selectButton->setImage(imageNamed(QStringLiteral("ensure_selectoff")),
                             imageNamed(QStringLiteral("ensure_selecton")));
    // Starts ticked, so a person who holds a voucher uses it unless they untick it.
    m_selectButton->setSelected(true);
    platform::setFrame(m_selectButton, QRectF(10, 202, 20, 20));
    m_selectButton->setHidden(!m_isHave);
    connect(m_selectButton, &QAbstractButton::clicked, this, &EnsureViewController::selectOrNot);
    m_voucherLabel = util::makeLabel(
        view(), QRectF(40, 202, 200, 20),
        QStringLiteral("代金券  %1元").arg(json::text(m_voucher, QStringLiteral("voucher_money"))),
        {.color = style::lightGrey()});
    m_voucherLabel->setObjectName(QStringLiteral("voucherLabel"));
    m_voucherLabel->setHidden(!m_isHave);

    auto *confirm = new CustomButton(view());
    confirm->setObjectName(QStringLiteral("confirmOrderButton"));
    // While the card payment of an order settles (made here or elsewhere), the button says so.
    UnsettledPayments::instance().watch(
        confirm, [] { return UnsettledPayments::Holding::orderPayments(); }, QStringLiteral("确定订单"));
    confirm->setTitleColor(Qt::white);
    confirm->setTitleFont(util::systemFont(17));
    confirm->setAttribute(Qt::WA_StyledBackground);
    confirm->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 5px;").arg(style::brandBlue().name()));
    platform::setFrame(confirm, QRectF(36, 252, w - 72, 45));
    confirm->show();
    connect(confirm, &QAbstractButton::clicked, this, &EnsureViewController::goToPay);
    // Return after the amount confirms the order, as the button does.
    platform::setReturnButton(view(), confirm);
}

void EnsureViewController::selectOrNot()
{
    if (m_selectButton)
        m_selectButton->setSelected(!m_selectButton->isSelected());
}

bool EnsureViewController::voucherTicked() const
{
    // A hidden button counts as unticked, because m_isHave is checked first.
    return m_isHave && m_selectButton && m_selectButton->isSelected();
}

void EnsureViewController::goToPay()
{
    // Before the first voucher answer the field does not exist, so a tap does nothing.
    if (!m_inputMoney)
        return;
    // No new order while the card payment of an order may still be made: it would be one purchase paid twice.
    if (!UnsettledPayments::instance().mayStart(UnsettledPayments::Holding::orderPayments()))
        return;
    // On failure amountPasses has already shown the tip, and for a broken bound it has set the
    // field to that bound, so the person taps again to order it.
    if (!product::amountPasses(m_inputMoney, m_dataDict, AmountForm::Order))
        return;
    // The text that passed is the amount ordered.
    const QString buyMoney = typedAmountPolicy(AmountForm::Order).sent(m_inputMoney->text());
    // A voucher left unticked asks nothing of the amount.
    const bool ticked = voucherTicked();
    const TypedMoney money(buyMoney);
    // A figure the voucher does not give asks nothing of the amount.
    auto reaches = [&](const QString &key) {
        // With the voucher unticked, every check passes; with it ticked, an amount below
        // use_money, say 500 against 1000, fails the first check.
        return !ticked || !money.isBelow(Money::fromServer(m_voucher, key).orZero());
    };
    const QString useMoney = QStringLiteral("use_money");
    const QString voucherMoney = QStringLiteral("voucher_money");
    // The two checks run in order and only the first failure is shown, so use_money is reported
    // before voucher_money.
    if (!kit::checksPass({{reaches(useMoney),
                           QStringLiteral("您投资的钱必须满%1才能使用").arg(json::text(m_voucher, useMoney))},
                          {reaches(voucherMoney), QStringLiteral("投资金额必须大于%1才可以使用代金券")
                                                      .arg(json::text(m_voucher, voucherMoney))}}))
        return;
    m_outcome.send(orderFields(buyMoney));
}

QVariantMap EnsureViewController::orderFields(const QString &buyMoney) const
{
    // Each product field is sent as the text the record holds.
    auto value = [this](const char *key) { return json::text(m_dataDict, QString::fromLatin1(key)); };
    QVariantMap fields{{QStringLiteral("buy_money"), buyMoney},
                       {QStringLiteral("userid"), util::storedUserId()}};
    // The voucher id goes out only when voucherTicked holds, the same test that the checks above
    // used.
    if (voucherTicked())
        fields.insert(QStringLiteral("voucher"), json::text(m_voucher, QStringLiteral("voucher_id")));
    // These five fields are sent for every pattern.
    for (const char *key : {"yield", "goods_type", "goods_pattern", "goods_name", "goods_id"})
        fields.insert(QString::fromLatin1(key), value(key));
    const QString pattern = value("goods_pattern");
    // For example, pattern "2" with is_now 2 adds end_time, is_now, deal_date (under cash_time),
    // goods_broratio and start_time.
    if (pattern == QLatin1String("2")) {
        fields.insert(QStringLiteral("end_time"), value("end_time"));
        fields.insert(QStringLiteral("is_now"), value("is_now"));
        fields.insert(QStringLiteral("cash_time"), value("deal_date"));
    }
    if (pattern == QLatin1String("1"))
        fields.insert(QStringLiteral("financial_period"), value("financial_period"));
    if (pattern == QLatin1String("2") || pattern == QLatin1String("3"))
        fields.insert(QStringLiteral("goods_broratio"), value("goods_broratio"));
    // start_time depends only on is_now, read as an integer, whatever the pattern.
    if (json::integer(m_dataDict, QStringLiteral("is_now")) == 2)
        fields.insert(QStringLiteral("start_time"), value("start_time"));
    return fields;
}

void EnsureViewController::orderMade(const QJsonObject &answer)
{
    auto verify = std::make_shared<VerifyViewController>();
    verify->setDataDictionary(json::object(envelope::data(answer)));
    // With no root navigation controller, the verify screen is made but never shown.
    if (auto nav = shell::rootNavigation())
        nav->pushViewController(verify, true);
}
