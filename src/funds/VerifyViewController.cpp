/*
 * Pays one order, either from the account balance or by the bound card. The card is asked for once
 * on load and the balance on every appearance. The pay button stays inert until the card has
 * answered or failed. payResult checks the agreement, the amount and the balance, fetches a
 * missing balance or card first, and then starts the card payment or opens the balance-password
 * sheet. A balance payment whose answer was lost is settled by reading the order list through
 * paymentTruthPage and paymentVerdict. Once m_paid is set, it blocks any second payment from this
 * screen.
 */
#include "VerifyViewController.h"

#include "BankCardRecord.h"
#include "CustemConfirmView.h"
#include "CustomYUEView.h"
#include "RechargeViewController.h"
#include "ui/common/UnsettledPayments.h"

#include "account/ModifyTradingPassword.h"
#include "account/info/DelegateViewController.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/ImageViewLoading.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/Money.h"
#include "core/util/StringHelpers.h"
#include "platform/WebView.h"
#include "products/PayResultViewController.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/EnsureView.h"
#include "ui/common/Images.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QLabel>

#include <utility>

namespace {

const QString kAgreementText =
    QStringLiteral("我已阅读并同意《借款协议》充分了解相应权利和义务，并愿意承担相关风险");
// The span must appear inside the agreement text exactly as written, or nothing is highlighted.
const QString kAgreementSpan = QStringLiteral("《借款协议》");
// The current investments are read this many at a time, and no further back than kTruthPages pages, for a
// paid order: one made minutes ago is near their top.
constexpr int kTruthRows = 20;
// For example, 20 rows a page over 5 pages means at most the 100 most recent investments are
// searched.
constexpr int kTruthPages = 5;

util::LabelStyle grey(Qt::Alignment alignment = Qt::AlignLeft)
{
    return {.color = style::darkGrey(), .alignment = alignment};
}

QWidget *whiteRow(QWidget *parent, const QRectF &frame)
{
    auto *row = new QWidget(parent);
    platform::setFrame(row, frame);
    platform::setBackgroundColor(row, Qt::white);
    return row;
}

CustomButton *choiceButton(QWidget *row, const QString &image)
{
    auto *button = new CustomButton(row);
    // The button starts 10 points left of the row, so its circle image sits near the row's edge.
    platform::setFrame(button, QRectF(-10, 0, 60, 50));
    button->setImage(imageNamed(image));
    return button;
}

} // namespace

VerifyViewController::VerifyViewController()
{
    // The pay button is usable once the card is known, or could not be asked for.
    m_card.setRefusalHandler([this](const QJsonObject &answer) {
        // A refused card answer unlocks the pay button, shows the card as not loaded, and shows
        // the server's message.
        cardNotLoaded();
        kit::showTip(envelope::message(answer));
    });
    m_card.setFailureHandler([this] { cardNotLoaded(); });
    // Order card payments that fail to start are wired to tell the person that nothing started.
    cardpayment::tellNotStartedOnFailure(m_bindCard, cardpayment::Kind::Order);
    // A payment waiting for the balance goes no further when the balance does not come: the person is told
    // and taps again.
    m_balance.setRefusalHandler([this](const QJsonObject &answer) {
        // The pending balance payment is dropped, so the next tap starts over.
        m_payOnBalance = false;
        kit::showTip(envelope::message(answer));
    });
    m_balance.setFailureHandler([this] { m_payOnBalance = false; });
    // The order list is read page by page. paymentTruthPage gives each request and paymentVerdict
    // judges each answer.
    m_balancePayment.setTruth(
        QStringLiteral("Order"), QStringLiteral("GetOrderList"), [this] { return paymentTruthPage(); },
        [this](const QJsonObject &truth) { return paymentVerdict(truth); });
    m_balancePayment.setTexts({.notDone = QStringLiteral("本次支付未完成，您可以重新支付"),
                               .notKnown = cardpayment::texts(cardpayment::Kind::Order).undecidedText});
    // A payment found done goes to the success page, the same as an answered one.
    m_balancePayment.setDoneHandler([this](const QJsonObject &) { pushSuccessPage(); });
    m_balancePayment.setNotDoneHandler([this](const QJsonObject &) {
        // A payment found not done refreshes the balance so the row shows what is left.
        m_balance.send({{QStringLiteral("userid"), util::storedUserId()}});
    });
}

void VerifyViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("支付验证"), view(), true);
    initUI();
    initBaseData();
}

void VerifyViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    shell::tabBarAnimateHide();
}

void VerifyViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // Asked on each appearance, so a balance changed by a top-up is seen on return.
    m_balance.send({{QStringLiteral("userid"), util::storedUserId()}});
}

QString VerifyViewController::realMoney() const
{
    return json::text(m_dataDictionary, QStringLiteral("real_money"));
}

bool VerifyViewController::balanceIsShort() const
{
    // A balance not yet known is short of nothing: it is asked for before a payment from it. An order
    // without an amount is not for the balance to judge.
    const Money price = Money::fromServer(m_dataDictionary, QStringLiteral("real_money"));
    // For example, balance 50.00 against 80.00 is short. An unknown balance or an order without a
    // valid amount is never short.
    return price.isValue() && m_moneyStr.isValue() && m_moneyStr < price;
}

void VerifyViewController::initUI()
{
    const double w = platform::Screen::main().width();
    m_ensureView = new EnsureView(QRectF(0, 64, w, 68), view());
    m_ensureView->setIsFirst(false);
    m_ensureView->projectName()->setText(json::shownText(m_dataDictionary, QStringLiteral("goods_name")));
    // The EnsureView shows the raw "real_money" text, not the parsed Money.
    m_ensureView->setPayNumber(realMoney());
    platform::addSubview(view(), m_ensureView);

    setupBalanceRow();
    setupCardRow();
    setupAgreement();

    m_ensureButton = new CustomButton(view());
    m_ensureButton->setObjectName(QStringLiteral("ensureButton"));
    platform::setFrame(m_ensureButton, QRectF(36, 387, w - 72, 45));
    // While a card payment that holds the chosen way back settles, the button says so.
    m_holdingShown = UnsettledPayments::instance().watch(
        m_ensureButton, [this] { return holding(); }, QStringLiteral("确定支付"));
    m_ensureButton->setTitleColor(Qt::white);
    m_ensureButton->setTitleFont(util::systemFont(17));
    m_ensureButton->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 5px;").arg(style::brandBlue().name()));
    m_ensureButton->setAttribute(Qt::WA_StyledBackground);
    // Inert until the card has answered or failed, whichever comes first.
    platform::setUserInteractionEnabled(m_ensureButton, false);
    connect(m_ensureButton, &QAbstractButton::clicked, this, &VerifyViewController::payResult);
}

void VerifyViewController::setupBalanceRow()
{
    const double w = platform::Screen::main().width();
    QWidget *row = whiteRow(view(), QRectF(0, 142, w, 50));
    m_leftSelectButton = choiceButton(row, QStringLiteral("ensure_circleon"));
    m_leftSelectButton->setObjectName(QStringLiteral("balanceChoice"));
    connect(m_leftSelectButton, &QAbstractButton::clicked, this, &VerifyViewController::leftSelectButton);
    // This text stays until the balance answers, when balanceLoaded replaces it.
    m_leftMoneyLabel = util::makeLabel(row, QRectF(40, 10, 200, 30), QStringLiteral("可用余额 "), grey());

    m_hiddenView = new QWidget(view());
    platform::setFrame(m_hiddenView, QRectF(w - 120, 142, 120, 50));
    m_leftMoneyIsEnough = util::makeLabel(m_hiddenView, QRectF(10, 10, 70, 30), QStringLiteral("余额不足"),
                                          grey(Qt::AlignRight));
    // Hidden until a loaded balance is short of the price.
    platform::setHidden(m_leftMoneyIsEnough, true);
    auto *topUp = new CustomButton(m_hiddenView);
    platform::setFrame(topUp, QRectF(80, 0, 40, 50));
    topUp->setText(QStringLiteral("充值"));
    topUp->setTitleColor(style::brandBlue());
    topUp->setTitleFont(util::systemFont(15));
    connect(topUp, &QAbstractButton::clicked, this, &VerifyViewController::openTopUp);
}

void VerifyViewController::setupCardRow()
{
    const double w = platform::Screen::main().width();
    QWidget *row = whiteRow(view(), QRectF(0, 202, w, 50));
    m_shotcutSelectButton = choiceButton(row, QStringLiteral("ensure_circleoff"));
    m_shotcutSelectButton->setObjectName(QStringLiteral("cardChoice"));
    connect(m_shotcutSelectButton, &QAbstractButton::clicked, this,
            &VerifyViewController::shortcutSelectButton);
    util::makeLabel(row, QRectF(40, 10, 200, 30), QStringLiteral("快捷支付"), grey());
    m_bankImageView = new QLabel(row);
    platform::setFrame(m_bankImageView, QRectF(w - 190, 5, 100, 40));
    m_bankImageView->setPixmap(imageNamed(QStringLiteral("bankImage")));
    m_bankImageView->setScaledContents(true);
    // Nothing of a card until the card has answered: a card the person may not have is never shown.
    m_cardNumber = util::makeLabel(row, QRectF(w - 90, 0, 80, 50), QString(), grey(Qt::AlignRight));
    // The limit label and the retry button share one frame. The retry button is shown only when
    // the card failed before it ever loaded.
    m_limitLabel = util::makeLabel(view(), QRectF(15, 252, w - 30, 30), QString(), grey());
    m_cardRetry = new CustomButton(view());
    m_cardRetry->setObjectName(QStringLiteral("cardRetry"));
    platform::setFrame(m_cardRetry, QRectF(15, 252, w - 30, 30));
    platform::setHidden(m_cardRetry, true);
    connect(m_cardRetry, &QAbstractButton::clicked, this, &VerifyViewController::reloadCard);
}

void VerifyViewController::setupAgreement()
{
    const double w = platform::Screen::main().width();
    m_agreementButton = new CustomButton(view());
    m_agreementButton->setObjectName(QStringLiteral("agreementBox"));
    platform::setFrame(m_agreementButton, QRectF(10, 297, 20, 20));
    // Both states get the same image; selectOrNot swaps it on each tap.
    m_agreementButton->setImage(imageNamed(QStringLiteral("ensure_selecton")),
                                imageNamed(QStringLiteral("ensure_selecton")));
    m_agreementButton->setSelected(true);
    connect(m_agreementButton, &QAbstractButton::clicked, this, &VerifyViewController::selectOrNot);

    const QRectF textFrame(40, 297, w - 50, 40);
    QLabel *text = util::makeLabel(view(), textFrame, QString(), grey());
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setText(util::attributStrWithTargetStr(kAgreementText, kAgreementSpan, style::brandBlue(),
                                                 util::systemFont(15)));
    // Over the blue span: it begins after "我已阅读并同意" (7 characters of 15 points) and is 6 characters
    // long.
    auto *link = new CustomButton(view());
    link->setObjectName(QStringLiteral("agreementLink"));
    // For example, the box starts at 40 + 105 = 145, is 90 wide and is 40 / 3 high, so it covers
    // the first text line only.
    platform::setFrame(link, QRectF(textFrame.x() + 15 * 7, textFrame.y(), 15 * 6, textFrame.height() / 3));
    connect(link, &QAbstractButton::clicked, this, &VerifyViewController::openAgreement);
}

void VerifyViewController::initBaseData()
{
    m_card.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void VerifyViewController::reloadCard()
{
    m_card.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void VerifyViewController::cardNotLoaded()
{
    // Any card outcome unlocks the button, so the balance can still pay when the card is unknown.
    if (m_ensureButton)
        platform::setUserInteractionEnabled(m_ensureButton, true);
    // A failure after a successful load keeps the loaded card shown.
    if (m_cardLoaded)
        return;
    m_cardNumber->setText(BankCardRecord::notLoadedTail());
    m_limitLabel->setText(BankCardRecord::notLoadedNote());
    platform::setHidden(m_cardRetry, false);
}

void VerifyViewController::cardLoaded(const QJsonObject &answer)
{
    if (m_ensureButton)
        platform::setUserInteractionEnabled(m_ensureButton, true);
    m_cardLoaded = true;
    platform::setHidden(m_cardRetry, true);
    // Only the first card in the answer is used.
    const auto card = BankCardRecord::firstOf(answer);
    if (!card) {
        // No card bound: nothing of a card is shown, and its SMS would go to the user's own phone.
        m_cardNumber->clear();
        m_limitLabel->clear();
        m_bankPhotoStr = QString();
        return;
    }
    util::setImageURLStr(m_bankImageView, card->link(), imageNamed(QStringLiteral("bankImage")));
    // The card's image falls back to the default picture when its link does not load.
    m_cardNumber->setText(QStringLiteral("尾号%1").arg(card->bank_no()));
    m_bankPhotoStr = card->phonebankcard();
    m_limitLabel->setText(card->quota());
}

void VerifyViewController::balanceLoaded(const QJsonObject &answer)
{
    const QJsonObject data = json::object(envelope::data(answer));
    m_leftMoneyLabel->setText(
        QStringLiteral("可用余额     %1元").arg(json::shownText(data, QStringLiteral("asset"))));
    // "asset" is only shown; "asset_sum" is the value compared with the price.
    m_moneyStr = Money::fromServer(data, QStringLiteral("asset_sum"));
    platform::setHidden(m_leftMoneyIsEnough, !balanceIsShort());
    // The pending flag is cleared either way. The payment resumes only if a tap asked for it and
    // the screen is still visible.
    if (!std::exchange(m_payOnBalance, false) || !isVisible())
        return;
    if (!m_moneyStr.isValue()) {
        // An answer without a balance tells nothing: the next tap asks again.
        kit::showTransportFailure();
        return;
    }
    // payResult runs all its checks again, now with the balance known.
    payResult();
}

QVariantMap VerifyViewController::paymentTruthPage() const
{
    // Asks for one page of kTruthRows investments. m_truthPage starts at 1 and moves on only when
    // paymentVerdict reads on.
    return {{QStringLiteral("userid"), util::storedUserId()},
            {QStringLiteral("tag"), QStringLiteral("1")},
            {QStringLiteral("p"), QString::number(m_truthPage)},
            {QStringLiteral("psize"), QString::number(kTruthRows)}};
}

kit::LostAnswer::Verdict VerifyViewController::paymentVerdict(const QJsonObject &truth)
{
    using Verdict = kit::LostAnswer::Verdict;
    const QJsonValue info = json::object(envelope::data(truth)).value(QStringLiteral("info"));
    // The page goes back to 1 for the next check unless reading on sets it again below.
    const int page = std::exchange(m_truthPage, 1);
    if (!info.isArray())
        return Verdict::NotKnown;
    // A paid order is an investment the server lists; one still waiting for its payment is not. The balance
    // tells nothing here: a top-up or a withdrawal elsewhere moves it too.
    const QString orderNo = json::text(m_dataDictionary, QStringLiteral("order_no"));
    const QJsonArray orders = info.toArray();
    bool listedUnpaid = false;
    for (const QJsonValue &value : orders) {
        const QJsonObject order = json::object(value);
        // An order without its own number matches nothing, so no listed order can prove it paid.
        if (orderNo.isEmpty() || json::text(order, QStringLiteral("order_no")) != orderNo)
            continue;
        // A list that shows orders still waiting for their payment marks them so.
        if (json::text(order, QStringLiteral("pay_status")) == QLatin1String("0")) {
            listedUnpaid = true;
            break;
        }
        return Verdict::Done;
    }
    // For example, a page of 20 rows without the order reads on to the next page. A third page of
    // 7 rows means the whole list was seen: not done. A full fifth page without the order leaves
    // it not known.
    const bool wholeList = listedUnpaid || orders.size() < kTruthRows;
    if (!wholeList && page < kTruthPages) {
        m_truthPage = page + 1;
        return Verdict::ReadOn;
    }
    return wholeList ? Verdict::NotDone : Verdict::NotKnown;
}

void VerifyViewController::leftSelectButton()
{
    // m_isPay false means the balance pays.
    m_isPay = false;
    m_leftSelectButton->setImage(imageNamed(QStringLiteral("ensure_circleon")));
    m_shotcutSelectButton->setImage(imageNamed(QStringLiteral("ensure_circleoff")));
    // The button's text depends on the pay choice through holding(), so it is refreshed.
    if (m_holdingShown)
        m_holdingShown();
}

void VerifyViewController::shortcutSelectButton()
{
    m_isPay = true;
    m_shotcutSelectButton->setImage(imageNamed(QStringLiteral("ensure_circleon")));
    m_leftSelectButton->setImage(imageNamed(QStringLiteral("ensure_circleoff")));
    if (m_holdingShown)
        m_holdingShown();
}

void VerifyViewController::selectOrNot()
{
    // The check in payResult passes only while m_isSelect is false. It flips on each tap, in step
    // with the box's selected state.
    m_isSelect = !m_isSelect;
    const bool selected = !m_agreementButton->isSelected();
    m_agreementButton->setSelected(selected);
    const QPixmap image =
        imageNamed(selected ? QStringLiteral("ensure_selecton") : QStringLiteral("ensure_selectoff"));
    m_agreementButton->setImage(image, image);
}

void VerifyViewController::payResult()
{
    const Money price = Money::fromServer(m_dataDictionary, QStringLiteral("real_money"));
    // Back from the success page the order is still this screen's: it is paid, and stays paid once. An
    // amount that is not one is never sent to the card; the balance only limits a payment from it.
    if (m_balancePayment.isUnknown()) {
        m_balancePayment.run({});
        return;
    }
    // An order already paid skips this gate so that the "该订单已支付" message below is shown.
    if (!m_paid && !UnsettledPayments::instance().mayStart(holding()))
        return;
    if (!kit::checksPass(
            {{!m_paid, QStringLiteral("该订单已支付")},
             {!m_isSelect, QStringLiteral("请勾选并同意借款合同")},
             {!m_isPay || price >= Money::fromFen(0), QStringLiteral("订单金额有误，请重新下单")},
             {m_isPay || !balanceIsShort(), QStringLiteral("您的账户余额不足，请充值")}}))
        return;
    // Reached only after the balance checks passed, and a balance not yet known is never short
    // there.
    if (!m_isPay && !m_moneyStr.isValue()) {
        // The balance has not come (the screen opened while the server could not be reached): it is asked
        // for, and the payment goes on once it is in.
        m_payOnBalance = true;
        // The payment waits for this answer; balanceLoaded carries it on.
        m_balance.send({{QStringLiteral("userid"), util::storedUserId()}});
        return;
    }
    if (m_isPay && !m_cardLoaded) {
        // Which card would pay is not known: it is asked for first, and shown, before anything is paid.
        reloadCard();
        return;
    }
    if (m_isPay) {
        // The price goes to the wire as fen text.
        m_bindCard.send(
            {{QStringLiteral("merchant_id"), platform::Settings::instance().merchantNumber()},
             {QStringLiteral("member_id"), util::storedUserId()},
             {QStringLiteral("total_fee"), price.toFenText()},
             {QStringLiteral("order_no"), json::text(m_dataDictionary, QStringLiteral("order_no"))}});
        return;
    }
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    auto *sheet = new CustomYUEView(QRectF(0, 0, w, h));
    sheet->setPayMoneyStr(realMoney());
    sheet->setOrder_noStr(json::text(m_dataDictionary, QStringLiteral("order_no")));
    sheet->creatHUDUI();
    // The sheet's callbacks hold only a weak reference, so they do nothing once the screen has
    // gone.
    const std::weak_ptr<VerifyViewController> weak = weakThis<VerifyViewController>();
    sheet->setBlock([weak](const QString &, const QString &) {
        if (const auto screen = weak.lock())
            screen->pushSuccessPage();
    });
    sheet->setUnknownOutcomeBlock([weak] {
        if (const auto screen = weak.lock())
            screen->m_balancePayment.lost();
    });
    sheet->setPassWordBlock([weak] {
        const auto screen = weak.lock();
        if (!screen || !screen->navigationController())
            return;
        // The reset screen is told it was opened from payment verification.
        auto reset = std::make_shared<ModifyTradingPassword>();
        reset->setTypeStr(QStringLiteral("支付验证界面"));
        screen->navigationController()->pushViewController(reset, true);
    });
    platform::addSubview(view(), sheet);
}

void VerifyViewController::cardPaymentStarted(const QJsonObject &answer)
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    auto *panel = new CustemConfirmView(QRectF(0, 0, w, h));
    // The order number is taken from the start answer, not from the order data.
    panel->setOrder_noStr(json::text(json::object(envelope::data(answer)), QStringLiteral("order_no")));
    panel->setTypeCustomStr(cardpayment::Kind::Order);
    // The key ties the panel to this order's entry among the unsettled payments.
    panel->setPaymentKey(cardPaymentKey());
    panel->setPhoneStr(m_bankPhotoStr);
    panel->creatHUDUI();
    // The countdown is given 30 as its timeout.
    panel->countdownByTimeout(30);
    const std::weak_ptr<VerifyViewController> weak = weakThis<VerifyViewController>();
    panel->setBlock([weak](const QString &, const QString &) {
        const auto screen = weak.lock();
        if (screen)
            screen->m_paid = true;
        // When the outcome is reported elsewhere, no success page is pushed from here.
        if (!UnsettledPayments::toldElsewhere(screen.get(), cardpayment::Kind::Order))
            screen->pushSuccessPage();
    });
    platform::addSubview(view(), panel);
}

QString VerifyViewController::cardPaymentKey() const
{
    return UnsettledPayments::order(json::text(m_dataDictionary, QStringLiteral("order_no")));
}

UnsettledPayments::Holding VerifyViewController::holding() const
{
    // By card, one card payment at a time, whichever; from the balance, no second payment of this order
    // while its card payment may still be made.
    return m_isPay ? UnsettledPayments::Holding::anyPayment()
                   : UnsettledPayments::Holding::only(cardPaymentKey());
}

void VerifyViewController::pushSuccessPage()
{
    // Set before the push, so a return to this screen finds the order paid.
    m_paid = true;
    auto page = std::make_shared<PayResultViewController>();
    if (auto nav = shell::rootNavigation())
        nav->pushViewController(page, true);
}

void VerifyViewController::openTopUp()
{
    auto topUp = std::make_shared<RechargeViewController>();
    // The marker sends the top-up's result page back to this screen.
    topUp->setTypeBackStr(QStringLiteral("支付验证页面"));
    if (auto nav = shell::rootNavigation())
        nav->pushViewController(topUp, true);
}

void VerifyViewController::openAgreement()
{
    auto agreement = std::make_shared<DelegateViewController>();
    // The title of the agreement screen, matching the span in the text.
    agreement->setTitleString(QStringLiteral("借款协议"));
    if (auto nav = shell::rootNavigation())
        nav->pushViewController(agreement, true);
}
