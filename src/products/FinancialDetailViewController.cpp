/*
 * Shows one product's detail and starts both ways out of it: an investment, which pushes
 * EnsureViewController, and a reservation for a product whose judge string is "3", booked through
 * m_reserve under the watch of m_outcome. A logged-in user first passes m_gate; gateAnswered, or a
 * logged-out start, builds the table and asks for the detail, and detailLoaded fills m_dataDict,
 * the header and the three rows. A tap on the bottom bar passes login, in-flight, loaded and
 * amount checks, then asks m_tapGate for the user's conditions, and m_road sends its answer to
 * reserve() or judgeConditions(). Tagged alerts lead to login, card binding, the pay password or a
 * broker application.
 */
#include "FinancialDetailViewController.h"

#include "AmountCheck.h"
#include "EnsureViewController.h"
#include "FinancialDetailCell.h"
#include "FinancialViewController.h"
#include "ProductDescriptionViewController.h"
#include "ProductRecord.h"
#include "RecordViewController.h"
#include "SafetyViewController.h"

#include "account/LoginViewController.h"
#include "account/ShezhiJiaoyiViewController.h"
#include "broker/applyAgentViewController.h"
#include "core/model/UserModel.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/Money.h"
#include "funds/BangDingBankViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/Animation.h"
#include "platform/Keyboard.h"
#include "platform/LabelText.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QIntValidator>
#include <QLabel>

#include <utility>

namespace {

// Judge string of a reservation product: two header rows, an amount field and the "预约" button.
const QString kReservation = QStringLiteral("3");
// Judge string of a new-user product: no sold-share bar or quotas, and a purchase recheck instead
// of the referral check.
const QString kNewUser = QStringLiteral("1");
// Goods status for which initUI adds a bottom bar at all.
const QString kOnSale = QStringLiteral("1");
const QString kCardBoundBack = QStringLiteral("产品详情绑卡");
const QString kApplyBroker = QStringLiteral("产品申请经纪人");
// Tags that let showMessage tell the reserve button from the invest button.
constexpr int kReserveTag = 10;
constexpr int kInvestTag = 11;
// The bar's height also shortens the table: it starts at 64 and is h - 108 tall, so it ends
// exactly where the bar begins.
constexpr double kBarHeight = 44;

const QColor kYieldRed(236, 48, 12);

// A plain coloured rectangle already placed in its parent.
QWidget *box(QWidget *parent, const QRectF &frame, const QColor &color)
{
    auto *view = new QWidget(parent);
    platform::setBackgroundColor(view, color);
    platform::setFrame(view, frame);
    return view;
}

// The bar's buttons paint their own titles; the colour behind them comes from the style.
void fillColor(QWidget *button, const QColor &color)
{
    // A plain widget subclass paints its style-sheet background only with this attribute set.
    button->setAttribute(Qt::WA_StyledBackground);
    button->setStyleSheet(QStringLiteral("background: %1;").arg(color.name()));
}

QString orBlank(const QString &text)
{
    // Text the manager calls blank becomes one space; anything else is returned as it is.
    return CMManager::sharedCMManager().isBlankString(text) ? QStringLiteral(" ") : text;
}

} // namespace

FinancialDetailViewController::FinancialDetailViewController()
{
    // Back leads to another pushed screen or a tab that shows the bar itself: the bar is not moved here.
    setBackStyle(Back::LeaveTabBar);
    // The detail loads quietly; asked for by a tap, its refusal is told, and the tap waits no more.
    m_detail.setRefusalHandler([this](const QJsonObject &answer) {
        if (std::exchange(m_tapWaitsForProduct, false))
            kit::showTip(envelope::message(answer));
    });
    // A failed detail request also cancels the waiting tap, so the next tap asks again.
    m_detail.setFailureHandler([this] { m_tapWaitsForProduct = false; });
    // A tap asks quietly; a refusal or a failure only lets the user tap again.
    m_tapGate.setShowHUD(false);
    m_tapGate.setRefusalHandler([this](const QJsonObject &) { tapGateEnded(); });
    m_tapGate.setFailureHandler([this] { tapGateEnded(); });
    // A failed booking is only logged here; what the user is told comes from m_outcome.
    m_reserve.setFailureHandler([] { qCInfo(lcQelux).noquote() << QStringLiteral("输出") << "MakeOrder"; });
    // m_outcome sends the booking through m_reserve and judges it when the answer is lost.
    m_outcome.setAction(&m_reserve);
    // The booking is judged by its own row should its answer be lost: what the list held before is read
    // first.
    m_outcome.setReadBefore(
        QStringLiteral("Order"), QStringLiteral("GetOrderList"),
        [] { return product::currentInvestments(product::kInvestmentsBefore); },
        [this](const QJsonObject &answer) { m_investmentsBefore.take(product::investmentRows(answer)); });
    m_outcome.setTruth(
        QStringLiteral("Order"), QStringLiteral("GetOrderList"),
        [] { return product::currentInvestments(product::kInvestmentsAfter); },
        [this](const QJsonObject &truth) { return reservationVerdict(truth); });
    // One text per verdict that reservationVerdict can return: NotDone, Elsewhere and NotKnown.
    m_outcome.setTexts(
        {.notDone = QStringLiteral("本次预约未成功，您可以重新预约"),
         .elsewhere = QStringLiteral(
             "我的理财中有一笔本产品同金额的新预约，无法确认是否为本次预约，请在我的理财中查看，"
             "请勿重复预约"),
         .notKnown = QStringLiteral("预约结果暂未确认，请勿重复预约，结果稍后会显示在我的理财中")});
}

FinancialDetailViewController::~FinancialDetailViewController()
{
    // Drops every observer registered for this screen, the ones added in viewDidLoad included.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void FinancialDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());

    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // A card binding begun here returns with this notice; the next tap asks the gate again anyway.
    center.addObserver(kCardBoundBack, this, [](const platform::Notification &) {});
    // A broker application finished elsewhere runs the gate again, which reloads the detail.
    center.addObserver(kApplyBroker, this, [this](const platform::Notification &) { applyEconMan(); });

    // The titles must match fillContent's order: the three dates appear only when the product is
    // not a reservation, then the payout way and early redemption.
    if (m_judgeString == kReservation)
        m_titleArray = {QStringLiteral("兑付方式"), QStringLiteral("提前赎回")};
    else
        m_titleArray = {QStringLiteral("起息日期"), QStringLiteral("结息日期"), QStringLiteral("兑付日期"),
                        QStringLiteral("兑付方式"), QStringLiteral("提前赎回")};
    m_imageArray = {QStringLiteral("financialDetail_product"), QStringLiteral("financialDetail_safety"),
                    QStringLiteral("financialDetail_buy")};
    // The three table rows; their right-hand texts come later from detailLoaded.
    m_tableTitleArray = {QStringLiteral("产品详情"), QStringLiteral("安全保障"), QStringLiteral("已购人数")};

    TshowNavBarWithTwoBtnHUDByNavTitle(m_goodsname, QString(), view(), true);

    // A logged-in user waits for the gate before the table exists; a logged-out one sees it at
    // once.
    if (util::isLoggedIn()) {
        m_gate.send({{QStringLiteral("userid"), util::storedUserId()}});
    } else {
        initUI();
        initData();
    }
}

void FinancialDetailViewController::gateAnswered(const QJsonObject &answer)
{
    // Whatever the gate answers, the screen is built and the detail asked for.
    Q_UNUSED(answer);
    initUI();
    initData();
}

void FinancialDetailViewController::applyEconMan()
{
    m_gate.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void FinancialDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Run each time the screen appears, so the tab bar stays hidden on return from a pushed
    // screen.
    shell::tabBarAnimateHide();
    platform::Keyboard::install();
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // The keyboard observers exist only while the screen is shown: viewWillDisappear removes them.
    center.addObserver(platform::Keyboard::kWillChangeFrameNotification, this,
                       [this](const platform::Notification &n) { mykeyBoardWillShow(n); });
    center.addObserver(platform::Keyboard::kWillHideNotification, this,
                       [this](const platform::Notification &n) { keyBoardWillHide(n); });
}

void FinancialDetailViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // Ends editing, so the keyboard goes away with the screen.
    platform::endEditing(view());
}

void FinancialDetailViewController::initUI()
{
    // Built once; a later gate answer only asks for the detail again.
    if (m_productDetailTable)
        return;
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    m_productDetailTable = getTableView(QRectF(0, 64, w, h - 108));
    m_productDetailTable->setObjectName(QStringLiteral("productDetailTable"));
    platform::setBackgroundColor(m_productDetailTable, style::backgroundGrey());
    // Built first from whatever m_dataDict holds, which may still be empty; detailLoaded replaces
    // the header when the record arrives.
    m_productDetailTable->setTableHeaderView(creatTableviewHeader());
    m_productDetailTable->setTableFooterView(new QWidget());
    platform::addSubview(view(), m_productDetailTable);
    m_productDetailTable->show();
    // Only a product on sale gets a bar, so only then can a tap reach showMessage.
    if (m_goodsStatus == kOnSale)
        creatBottomView();
}

void FinancialDetailViewController::initData()
{
    // goods_id always; userid is added only for a logged-in user.
    QVariantMap params{{QStringLiteral("goods_id"), m_goodsID}};
    if (util::isLoggedIn())
        params.insert(QStringLiteral("userid"), util::storedUserId());
    m_detail.send(params);
}

void FinancialDetailViewController::detailLoaded(const QJsonObject &answer)
{
    m_dataDict = json::object(envelope::data(answer));
    // Must run before the header is rebuilt, since the header's lower rows read m_contentArray.
    fillContent();
    // The first two rows read "详情"; the third shows the buyer count, e.g. buy_num 12 gives "12人".
    m_detailTitleArray = {QStringLiteral("详情"), QStringLiteral("详情"),
                          QStringLiteral("%1人").arg(json::text(m_dataDict, QStringLiteral("buy_num")))};
    // The record is kept even without a table; initUI will then build the header from it.
    if (!m_productDetailTable)
        return;
    m_productDetailTable->setTableHeaderView(creatTableviewHeader());
    m_productDetailTable->reloadData();
    // The flag is cleared in every case; a waiting tap goes on only if the screen is still shown
    // and the record now has a goods_id.
    if (std::exchange(m_tapWaitsForProduct, false) && isVisible() && productLoaded())
        showMessage(m_waitingButton);
}

bool FinancialDetailViewController::productLoaded() const
{
    // The record counts as loaded once it carries a non-empty goods_id.
    return !json::text(m_dataDict, QStringLiteral("goods_id")).isEmpty();
}

void FinancialDetailViewController::fillContent()
{
    const CMManager &manager = CMManager::sharedCMManager();
    auto value = [this](const char *key) { return json::text(m_dataDict, QString::fromLatin1(key)); };
    m_contentArray.clear();
    if (m_judgeString != kReservation) {
        for (const char *key : {"start_time", "end_time", "deal_date"})
            m_contentArray.append(orBlank(value(key)));
    }
    const QString dealWay = value("deal_way");
    // A blank payout way falls back to the default daily-interest text.
    m_contentArray.append(manager.isBlankString(dealWay) ? QStringLiteral("每日派息，兑付日本金自动充值")
                                                         : dealWay);
    // redeem_status 0 reads as redeemable; any other value reads as not.
    m_contentArray.append(json::integer(m_dataDict, QStringLiteral("redeem_status")) == 0
                              ? QStringLiteral("可提前赎回")
                              : QStringLiteral("不可提前赎回"));
}

QWidget *FinancialDetailViewController::tableHeader() const
{
    return m_productDetailTable ? m_productDetailTable->tableHeaderView() : nullptr;
}

QWidget *FinancialDetailViewController::creatTableviewHeader()
{
    const double w = view()->width();
    const bool reservation = m_judgeString == kReservation;
    const bool newUser = m_judgeString == kNewUser;
    const double height = reservation ? kReservationHeaderHeight
                          : newUser   ? kNewUserHeaderHeight
                                      : kHeaderHeight;
    // A new-user header drops the 40-point band with the bar and the quotas.
    const double topHeight = newUser ? 85 : 125;
    // Rows sit 22 apart from y = 4: two reservation rows end at 48 inside 52, five rows end at 114
    // inside 118.
    const double lowerHeight = reservation ? 52 : 118;

    auto *header = new QWidget();
    header->setObjectName(QStringLiteral("detailHeader"));
    platform::setBackgroundColor(header, style::listGrey());
    platform::setFrame(header, QRectF(0, 0, w, height));

    QWidget *top = box(header, QRectF(0, 0, w, topHeight), Qt::white);
    const QString yield = orBlank(json::text(m_dataDict, QStringLiteral("yield")));
    const util::LabelStyle caption{.size = 13, .color = style::darkGrey(), .alignment = Qt::AlignCenter};
    // Yield fills the left half and term the right half, each over its caption, split by a
    // 45-point rule.
    QLabel *yieldLabel = util::makeLabel(top, QRectF(0, 10, w / 2, 30), QString(), caption);
    yieldLabel->setObjectName(QStringLiteral("detailYield"));
    yieldLabel->setTextFormat(Qt::RichText);
    yieldLabel->setText(
        product::figureHtml(yield, QStringLiteral(" %"), 25, kYieldRed, 13, style::darkGrey()));
    util::makeLabel(top, QRectF(0, 40, w / 2, 25), QStringLiteral("预期年化收益率"), caption);
    const QString period = orBlank(json::text(m_dataDict, QStringLiteral("financial_period")));
    QLabel *termLabel = util::makeLabel(top, QRectF(w / 2, 10, w / 2, 30), QString(), caption);
    termLabel->setObjectName(QStringLiteral("detailTerm"));
    termLabel->setTextFormat(Qt::RichText);
    termLabel->setText(
        product::figureHtml(period, QStringLiteral(" 天"), 25, kYieldRed, 13, style::darkGrey()));
    util::makeLabel(top, QRectF(w / 2, 40, w / 2, 25), QStringLiteral("期限"), caption);
    box(top, QRectF(w / 2, 18, 1, 45), style::ruleGrey());

    if (!newUser) {
        QWidget *track = box(top, QRectF(10, 75, w - 20, 5), QColor(213, 213, 213));
        track->setObjectName(QStringLiteral("detailTrack"));
        // The style sheet rounds the track's corners over the colour that box() set.
        track->setStyleSheet(QStringLiteral("border-radius: 2.5px; background: #d5d5d5;"));
        // An oversold or negative share never draws the fill beyond its track.
        const double fill = (w - 20) * product::clampedFraction(m_dataDict);
        QWidget *filled = box(top, QRectF(10, 75, fill, 5), style::brandBlue());
        filled->setObjectName(QStringLiteral("detailFill"));
        filled->setStyleSheet(
            QStringLiteral("border-radius: 2.5px; background: %1;").arg(style::brandBlue().name()));
        // An empty share hides its fill rather than drawing a zero-width widget.
        filled->setHidden(fill <= 0);
        const util::LabelStyle quota{.size = 15, .color = style::darkGrey(), .alignment = Qt::AlignCenter};
        QLabel *all = util::makeLabel(
            top, QRectF(0, 80, w / 2, 45),
            QStringLiteral("总额度:%1").arg(json::text(m_dataDict, QStringLiteral("all_fee_view"))), quota);
        QLabel *spare = util::makeLabel(
            top, QRectF(w / 2, 80, w / 2, 45),
            QStringLiteral("剩余:%1").arg(json::text(m_dataDict, QStringLiteral("spare_fee_view"))), quota);
        // Each figure shows whole in its half, 5 points clear of either side: long ones are drawn smaller,
        // both at the same size.
        platform::fitFontToWidth(all, 15, w / 2 - 10);
        platform::fitFontToWidth(spare, 15, w / 2 - 10);
        // Whichever figure had to shrink more sets the size for both.
        const QFont smaller =
            all->font().pixelSize() < spare->font().pixelSize() ? all->font() : spare->font();
        all->setFont(smaller);
        spare->setFont(smaller);
    }

    // The lower box starts 10 points below the top one, leaving a grey strip between them.
    QWidget *lower = box(header, QRectF(0, topHeight + 10, w, lowerHeight), Qt::white);
    for (int i = 0; i < m_titleArray.size(); ++i) {
        const double y = 4 + 22 * i;
        util::makeLabel(lower, QRectF(14, y, 60, 22), m_titleArray.at(i),
                        {.size = 13, .color = style::lightGrey()});
        // value(i) gives an empty string while the contents are shorter than the titles, as before
        // the detail arrives.
        util::makeLabel(lower, QRectF(94, y, w - 94, 22), m_contentArray.value(i),
                        {.size = 13, .color = style::darkGrey()});
    }
    return header;
}

void FinancialDetailViewController::creatBottomView()
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    if (m_judgeString == kReservation) {
        m_bottomView = new QWidget(view());
        m_bottomView->setObjectName(QStringLiteral("detailBottomView"));
        platform::setFrame(m_bottomView, QRectF(0, h - kBarHeight, w, kBarHeight));
        // The amount field takes the bar's width minus the 115-point button.
        m_investField = new QLineEdit(m_bottomView);
        m_investField->setObjectName(QStringLiteral("investField"));
        m_investField->setAlignment(Qt::AlignCenter);
        m_investField->setFrame(false);
        m_investField->setFont(util::systemFont(14));
        platform::setTextColor(m_investField, style::darkGrey());
        util::setKeyboardType(m_investField, util::KeyboardTypeNumberPad);
        // Opened from an order, the screen is not told the amounts: the placeholder then only asks for one.
        m_investField->setPlaceholderText(
            m_low_payStr.isEmpty() || m_increasing_pay.isEmpty()
                ? QStringLiteral("请输入预约投资金额")
                : QStringLiteral("%1元起投,%2元递增").arg(m_low_payStr, m_increasing_pay));
        platform::setFrame(m_investField, QRectF(0, 0, w - 115, kBarHeight));
        auto *reserve = new CustomButton(m_bottomView);
        reserve->setObjectName(QStringLiteral("reserveButton"));
        reserve->setText(QStringLiteral("预约"));
        reserve->setTitleColor(Qt::white);
        reserve->setTitleFont(util::systemFont(17));
        fillColor(reserve, style::brandBlue());
        platform::setTag(reserve, kReserveTag);
        platform::setFrame(reserve, QRectF(w - 115, 0, 115, kBarHeight));
        // The reserve tap carries its button, so showMessage can read its tag.
        connect(reserve, &QAbstractButton::clicked, this, [this, reserve] { showMessage(reserve); });
        // Return after the amount reserves, as the button does.
        platform::setReturnButton(m_bottomView, reserve);
        m_bottomView->show();
        // Raised above the table, which was added to the same view earlier.
        m_bottomView->raise();
        return;
    }
    auto *invest = new CustomButton(view());
    invest->setObjectName(QStringLiteral("investButton"));
    // The minimum is shown in the title only when the opener supplied it.
    invest->setText(m_low_payStr.isEmpty() ? QStringLiteral("立即投资")
                                           : QStringLiteral("立即投资(%1元起)").arg(m_low_payStr));
    invest->setTitleColor(Qt::white);
    invest->setTitleFont(util::systemFont(17));
    fillColor(invest, style::brandBlue());
    platform::setTag(invest, kInvestTag);
    platform::setFrame(invest, QRectF(0, h - kBarHeight, w, kBarHeight));
    connect(invest, &QAbstractButton::clicked, this, [this, invest] { showMessage(invest); });
    invest->show();
    invest->raise();
    // Kept in m_investButton.
    m_investButton = invest;
}

void FinancialDetailViewController::showMessage(QObject *sender)
{
    // Ends editing first, so the keyboard closes whichever check stops the tap.
    platform::endEditing(view());
    if (!util::isLoggedIn()) {
        showAlertWithTag(kLoginQuestion, QStringLiteral("请先登录"));
        return;
    }
    // While the conditions gate is in flight, further taps do nothing.
    if (m_tapGate.isInFlight())
        return;
    auto *button = qobject_cast<QWidget *>(sender);
    // While the last booking's outcome is unknown, a reserve tap goes to m_outcome with no new
    // fields rather than starting a new booking.
    if (m_outcome.isUnknown() && button && platform::tag(button) == kReserveTag) {
        m_outcome.send({});
        return;
    }
    if (!productLoaded()) {
        // The product has not come: its order form and its bounds would be empty. It is asked for first,
        // and the tap goes on once it is in.
        m_tapWaitsForProduct = true;
        // Remembered so detailLoaded can resume with the same button.
        m_waitingButton = button;
        initData();
        return;
    }
    if (button && platform::tag(button) == kReserveTag) {
        // A failed amount check returns before the button is disabled, so the user can correct and
        // tap again.
        if (!m_investField || !product::amountPasses(m_investField, m_dataDict, AmountForm::Reservation))
            return;
        // The amount is stored as the reservation policy will send it; reserve() puts it in
        // buy_money.
        m_reserveMoney = typedAmountPolicy(AmountForm::Reservation).sent(m_investField->text());
        m_road = Road::Reserve;
    } else {
        m_road = Road::Invest;
    }
    // The button waits for the gate's verdict: a second tap must not book or push a second time.
    m_tappedButton = button;
    if (button)
        button->setEnabled(false);
    getConditons();
}

void FinancialDetailViewController::getConditons()
{
    // The same userid request serves both roads; m_road decides what its answer leads to.
    m_tapGate.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void FinancialDetailViewController::tapGateEnded()
{
    // The button is re-enabled on every end of the gate: answer, refusal or failure.
    if (m_tappedButton)
        m_tappedButton->setEnabled(true);
    m_tappedButton.clear();
}

void FinancialDetailViewController::tapGateAnswered(const QJsonObject &answer)
{
    // Re-enabled before routing, so later alerts or pushes do not leave the button disabled.
    tapGateEnded();
    m_conditionDict = json::object(envelope::data(answer));
    if (m_road == Road::Reserve)
        reserve();
    else
        judgeConditions();
}

// True if the user is a broker, or the referrer is 1 and is a broker, or the referrer is any value
// other than 0 or 1. Example: parent 0 and is_ecoman 0 give false; parent 5 gives true.
bool FinancialDetailViewController::mayBuyByReferral(const QJsonObject &condition)
{
    const qint64 parent = json::integer(condition, QStringLiteral("parent"));
    return json::integer(condition, QStringLiteral("is_ecoman")) != 0 ||
           (parent == 1 && json::integer(condition, QStringLiteral("parentis_ecoman")) != 0) ||
           (parent != 0 && parent != 1);
}

void FinancialDetailViewController::judgeConditions()
{
    // The shared money gate decides first; on false nothing else runs here.
    if (!kit::moneyGatePasses(m_conditionDict, weakThis<FinancialDetailViewController>()))
        return;
    // A new-user product skips the referral check and asks the server again whether the user has
    // bought before.
    if (m_judgeString == kNewUser) {
        m_newUserRecheck.send({{QStringLiteral("userid"), util::storedUserId()}});
        return;
    }
    if (!mayBuyByReferral(m_conditionDict)) {
        showAlertWithTag(
            kBrokerQuestion,
            QStringLiteral("非常抱歉，您不是经纪人推荐注册，所以无法购买产品，请问是否同意申请加入经纪人？"));
        return;
    }
    invest();
}

void FinancialDetailViewController::newUserRechecked(const QJsonObject &answer)
{
    // is_buy 1 means the user is no longer new: a tip, and the screen is popped.
    if (json::integer(json::object(envelope::data(answer)), QStringLiteral("is_buy")) == 1) {
        kit::showTip(QStringLiteral("您已经不是新手，不能购买新手产品啦"));
        popVCAction(nullptr);
        return;
    }
    invest();
}

void FinancialDetailViewController::invest()
{
    // The confirmation screen gets the whole record and the judge string, so it can refuse a
    // voucher on a new-user product.
    auto ensure = std::make_shared<EnsureViewController>();
    ensure->setDataDict(m_dataDict);
    ensure->setJudgeString(m_judgeString);
    pushOnRoot(ensure);
}

void FinancialDetailViewController::reserve()
{
    // The same gates as an investment, without the new-user recheck.
    if (!kit::moneyGatePasses(m_conditionDict, weakThis<FinancialDetailViewController>()))
        return;
    if (!mayBuyByReferral(m_conditionDict)) {
        showAlertWithTag(
            kBrokerQuestion,
            QStringLiteral("非常抱歉，您不是经纪人推荐注册，所以无法购买产品，请问是否同意申请加入经纪人？"));
        return;
    }
    // buy_money is the amount showMessage stored; the seven product fields are copied as text from
    // the record.
    QVariantMap fields{{QStringLiteral("userid"), util::storedUserId()},
                       {QStringLiteral("buy_money"), m_reserveMoney}};
    for (const char *key : {"yield", "goods_type", "goods_name", "goods_broratio", "goods_pattern",
                            "goods_id", "financial_period"})
        fields.insert(QString::fromLatin1(key), json::text(m_dataDict, QString::fromLatin1(key)));
    // Kept so reservationVerdict can compare the list with what was sent.
    m_booking = fields;
    m_outcome.send(fields);
}

kit::LostAnswer::Verdict FinancialDetailViewController::reservationVerdict(const QJsonObject &truth) const
{
    const QJsonValue info = product::investmentRows(truth);
    // A list without an array of rows cannot prove anything either way.
    if (!info.isArray())
        return kit::LostAnswer::Verdict::NotKnown;
    const QJsonArray rows = info.toArray();
    // Example: a booking of 5000 matches only a new row of the same goods_id with order_status 1
    // and buy_money 5000.
    const Money reserved = Money::fromServer(m_booking.value(QStringLiteral("buy_money")).toString());
    // Only a reservation that was not there before this one was sent may be its own: an earlier one of the
    // same product and amount is another booking. Even a new one carries nothing of this request: another
    // device may have booked it meanwhile.
    for (const QJsonValue &value : m_investmentsBefore.added(rows)) {
        const QJsonObject order = json::object(value);
        if (json::text(order, QStringLiteral("goods_id")) ==
                m_booking.value(QStringLiteral("goods_id")).toString() &&
            json::text(order, QStringLiteral("order_status")) == QLatin1String("1") &&
            Money::fromServer(order, QStringLiteral("buy_money")) == reserved)
            return kit::LostAnswer::Verdict::Elsewhere;
    }
    // No matching row is proof of failure only if the list reaches back to the rows read before
    // the send; otherwise the booking may sit beyond it.
    if (!m_investmentsBefore.reachesBack(rows, product::kInvestmentsAfter))
        return kit::LostAnswer::Verdict::NotKnown;
    return kit::LostAnswer::Verdict::NotDone;
}

void FinancialDetailViewController::reserved(const QJsonObject &answer)
{
    Q_UNUSED(answer);
    platform::AlertView::showPlain(QStringLiteral("温馨提示："), QStringLiteral("预约成功!"),
                                   QStringLiteral("同意"));
    // After a booking the detail closes, back to the screen that opened it.
    if (platform::NavigationController *own = navigationController())
        own->popViewController(true);
}

void FinancialDetailViewController::showAlertWithTag(int tag, const QString &message)
{
    kit::showQuestion(tag, message, weakThis<FinancialDetailViewController>());
}

void FinancialDetailViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView,
                                                                  int buttonIndex)
{
    // Only the button at index 1 acts; any other answer just closes the alert.
    if (buttonIndex != 1)
        return;
    switch (alertView->tag()) {
    case kLoginQuestion: {
        const std::weak_ptr<FinancialDetailViewController> weak = weakThis<FinancialDetailViewController>();
        // The login callback holds the screen weakly; a screen already gone is not told of the
        // login.
        shell::presentLogin([weak](const QJsonValue &) {
            if (const auto detail = weak.lock())
                detail->loggedIn();
        });
        break;
    }
    case kCardQuestion: {
        auto bind = std::make_shared<BangDingBankViewController>();
        // Marked as begun from an investment.
        bind->setFromInvest(true);
        pushOnRoot(bind);
        break;
    }
    case kPayPasswordQuestion:
        pushOnRoot(std::make_shared<ShezhiJiaoyiViewController>());
        break;
    case kBrokerQuestion: {
        auto apply = std::make_shared<applyAgentViewController>();
        // Marked as opened from the detail, with whereComes "1".
        apply->setFromDetailVC(QStringLiteral("detailVC"));
        apply->setWhereComes(QStringLiteral("1"));
        pushOnRoot(apply);
        break;
    }
    default:
        break;
    }
}

void FinancialDetailViewController::loggedIn()
{
    // For other products a fresh gate run reloads the detail with the user's id.
    if (m_judgeString != kNewUser) {
        m_loginGate.send({{QStringLiteral("userid"), util::storedUserId()}});
        return;
    }
    // A new-user product: a user who has bought before is told at once; otherwise the next tap decides.
    if (UserModel::sharedModel().use_is_buy() != QLatin1String("1"))
        return;
    kit::showTip(QStringLiteral("对不起！您已经不是新手了"));
    // The list refreshes and comes back to the front only if it still exists; otherwise only the
    // tip is shown.
    if (const std::shared_ptr<FinancialViewController> list = m_targat.lock()) {
        list->pullDownRefresh();
        if (auto nav = shell::rootNavigation())
            nav->popToViewController(list.get(), true);
    }
}

void FinancialDetailViewController::loginGateAnswered(const QJsonObject &answer)
{
    Q_UNUSED(answer);
    // The detail is fetched again, now with the userid the login provided.
    initData();
}

void FinancialDetailViewController::pushOnRoot(std::shared_ptr<platform::ViewController> screen)
{
    // The app's root navigation is preferred; the screen's own stack is used only without it.
    if (auto nav = shell::rootNavigation())
        nav->pushViewController(std::move(screen), true);
    else if (platform::NavigationController *own = navigationController())
        own->pushViewController(std::move(screen), true);
}

void FinancialDetailViewController::moveBottomBar(double y)
{
    // Only the reservation bar moves; an investment screen has no m_bottomView.
    if (!m_bottomView)
        return;
    const QRectF frame = platform::frame(m_bottomView);
    // Only y changes: the width is kept and the height stays 44, moved linearly in the keyboard's
    // own animation time.
    platform::animateFrame(m_bottomView, QRectF(0, y, frame.width(), kBarHeight),
                           platform::Keyboard::kAnimationSeconds, {}, platform::Easing::Linear);
}

void FinancialDetailViewController::mykeyBoardWillShow(const platform::Notification &notification)
{
    const QRectF begin = notification.userInfo.value(platform::Keyboard::kFrameBeginKey).toRectF();
    // A keyboard that already had a frame and whose top moves up lifts the bar. Example: screen
    // 667 and keyboard 216 give y = 407.
    const QRectF end = notification.userInfo.value(platform::Keyboard::kFrameEndKey).toRectF();
    // Only a rising keyboard lifts the bar.
    if (begin.height() > 0 && begin.top() > end.top())
        moveBottomBar(platform::Screen::main().height() - kBarHeight - end.height());
}

void FinancialDetailViewController::keyBoardWillHide(const platform::Notification &notification)
{
    Q_UNUSED(notification);
    // Back to the screen's bottom edge, 44 above it.
    moveBottomBar(platform::Screen::main().height() - kBarHeight);
}

int FinancialDetailViewController::numberOfRowsInSection(platform::TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    // Always the same three rows: details, safety and buyers.
    return 3;
}

platform::TableViewCell *
FinancialDetailViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                     const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<FinancialDetailCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("detailCell")));
    // A new cell only when none can be reused under "detailCell".
    if (!cell)
        cell = new FinancialDetailCell(QStringLiteral("detailCell"));
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const int row = indexPath.row;
    // value() gives empty strings for a row the lists do not hold yet, as before the detail
    // arrives.
    cell->setContent(m_imageArray.value(row), m_tableTitleArray.value(row), m_detailTitleArray.value(row));
    return cell;
}

void FinancialDetailViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                            const platform::IndexPath &indexPath)
{
    Q_UNUSED(tableView);
    std::shared_ptr<platform::ViewController> page;
    // Each row opens a page fed from the record: its description, its safety text or its buyers by
    // goods_id.
    switch (indexPath.row) {
    case 0: {
        auto description = std::make_shared<ProductDescriptionViewController>();
        description->setDescriptionString(json::text(m_dataDict, QStringLiteral("goods_detail")));
        page = description;
        break;
    }
    case 1: {
        auto safety = std::make_shared<SafetyViewController>();
        safety->setSafetyString(json::text(m_dataDict, QStringLiteral("safety")));
        page = safety;
        break;
    }
    case 2: {
        auto record = std::make_shared<RecordViewController>();
        record->setGoodStrId(json::text(m_dataDict, QStringLiteral("goods_id")));
        page = record;
        break;
    }
    default:
        return;
    }
    // Pushed the same way as pushOnRoot: root navigation first, then the screen's own.
    if (auto nav = shell::rootNavigation())
        nav->pushViewController(page, true);
    else if (platform::NavigationController *own = navigationController())
        own->pushViewController(page, true);
}
