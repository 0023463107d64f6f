#include "FinancialDetailViewController.h"

#include "FinancialDetailCell.h"
#include "ProductDescriptionViewController.h"
#include "ProductRecord.h"
#include "RecordViewController.h"
#include "SafetyViewController.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/Animation.h"
#include "platform/Keyboard.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QIntValidator>
#include <QLabel>

namespace {

const QString kReservation = QStringLiteral("3");
const QString kNewUser = QStringLiteral("1");
const QString kOnSale = QStringLiteral("1");
const QString kCardBoundBack = QStringLiteral("产品详情绑卡");
const QString kApplyBroker = QStringLiteral("产品申请经纪人");
constexpr int kReserveTag = 10;
constexpr int kInvestTag = 11;
constexpr double kBarHeight = 44;

const QColor kDarkGrey = platform::rgba(0.37, 0.37, 0.37);
const QColor kLightGrey = platform::rgba(0.74, 0.74, 0.74);
const QColor kYieldRed(236, 48, 12);

QLabel *label(QWidget *parent, const QRectF &frame, double size, const QColor &color,
              Qt::Alignment alignment = Qt::AlignCenter)
{
    auto *view = new QLabel(parent);
    view->setFont(util::systemFont(size));
    QPalette palette = view->palette();
    palette.setColor(QPalette::WindowText, color);
    view->setPalette(palette);
    view->setAlignment(alignment);
    platform::setFrame(view, frame);
    return view;
}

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
    button->setAttribute(Qt::WA_StyledBackground);
    button->setStyleSheet(QStringLiteral("background: %1;").arg(color.name()));
}

QString orBlank(const QString &text)
{
    return CMManager::sharedCMManager().isBlankString(text) ? QStringLiteral(" ") : text;
}

} // namespace

FinancialDetailViewController::FinancialDetailViewController()
{
    m_detail.silentRefusal();
}

FinancialDetailViewController::~FinancialDetailViewController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void FinancialDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());

    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // A card binding begun here returns with this notice; the next tap asks the gate again anyway.
    center.addObserver(kCardBoundBack, this, [](const platform::Notification &) {});
    center.addObserver(kApplyBroker, this, [this](const platform::Notification &) { applyEconMan(); });

    if (m_judgeString == kReservation)
        m_titleArray = {QStringLiteral("兑付方式"), QStringLiteral("提前赎回")};
    else
        m_titleArray = {QStringLiteral("起息日期"), QStringLiteral("结息日期"), QStringLiteral("兑付日期"),
                        QStringLiteral("兑付方式"), QStringLiteral("提前赎回")};
    m_imageArray = {QStringLiteral("financialDetail_product"), QStringLiteral("financialDetail_safety"),
                    QStringLiteral("financialDetail_buy")};
    m_tableTitleArray = {QStringLiteral("产品详情"), QStringLiteral("安全保障"), QStringLiteral("已购人数")};

    TshowNavBarWithTwoBtnHUDByNavTitle(m_goodsname, QString(), view(), true);

    if (util::isLoggedIn()) {
        m_gate.send({{QStringLiteral("userid"), util::storedUserId()}});
    } else {
        initUI();
        initData();
    }
}

void FinancialDetailViewController::gateAnswered(const QJsonObject &answer)
{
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
    shell::tabBarAnimateHide();
    platform::Keyboard::install();
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(platform::Keyboard::kWillChangeFrameNotification, this,
                       [this](const platform::Notification &n) { mykeyBoardWillShow(n); });
    center.addObserver(platform::Keyboard::kWillHideNotification, this,
                       [this](const platform::Notification &n) { keyBoardWillHide(n); });
}

void FinancialDetailViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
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
    m_productDetailTable->setTableHeaderView(creatTableviewHeader());
    m_productDetailTable->setTableFooterView(new QWidget());
    platform::addSubview(view(), m_productDetailTable);
    m_productDetailTable->show();
    if (m_goodsStatus == kOnSale)
        creatBottomView();
}

void FinancialDetailViewController::initData()
{
    QVariantMap params{{QStringLiteral("goods_id"), m_goodsID}};
    if (util::isLoggedIn())
        params.insert(QStringLiteral("userid"), util::storedUserId());
    m_detail.send(params);
}

void FinancialDetailViewController::detailLoaded(const QJsonObject &answer)
{
    m_dataDict = json::object(envelope::data(answer));
    fillContent();
    m_detailTitleArray = {QStringLiteral("详情"), QStringLiteral("详情"),
                          QStringLiteral("%1人").arg(json::text(m_dataDict, QStringLiteral("buy_num")))};
    if (!m_productDetailTable)
        return;
    m_productDetailTable->setTableHeaderView(creatTableviewHeader());
    m_productDetailTable->reloadData();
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
    m_contentArray.append(manager.isBlankString(dealWay) ? QStringLiteral("每日派息，兑付日本金自动充值")
                                                         : dealWay);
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
    const double topHeight = newUser ? 85 : 125;
    const double lowerHeight = reservation ? 52 : 118;

    auto *header = new QWidget();
    header->setObjectName(QStringLiteral("detailHeader"));
    platform::setBackgroundColor(header, QColor(242, 242, 242));
    platform::setFrame(header, QRectF(0, 0, w, height));

    QWidget *top = box(header, QRectF(0, 0, w, topHeight), Qt::white);
    const QString yield = orBlank(json::text(m_dataDict, QStringLiteral("yield")));
    QLabel *yieldLabel = label(top, QRectF(0, 10, w / 2, 30), 13, kDarkGrey);
    yieldLabel->setObjectName(QStringLiteral("detailYield"));
    yieldLabel->setText(product::figureHtml(yield, QStringLiteral(" %"), 25, kYieldRed, 13, kDarkGrey));
    label(top, QRectF(0, 40, w / 2, 25), 13, kDarkGrey)->setText(QStringLiteral("预期年化收益率"));
    const QString period = orBlank(json::text(m_dataDict, QStringLiteral("financial_period")));
    QLabel *termLabel = label(top, QRectF(w / 2, 10, w / 2, 30), 13, kDarkGrey);
    termLabel->setObjectName(QStringLiteral("detailTerm"));
    termLabel->setText(product::figureHtml(period, QStringLiteral(" 天"), 25, kYieldRed, 13, kDarkGrey));
    label(top, QRectF(w / 2, 40, w / 2, 25), 13, kDarkGrey)->setText(QStringLiteral("期限"));
    box(top, QRectF(w / 2, 18, 1, 45), QColor(219, 219, 219));

    if (!newUser) {
        QWidget *track = box(top, QRectF(10, 75, w - 20, 5), QColor(213, 213, 213));
        track->setObjectName(QStringLiteral("detailTrack"));
        track->setStyleSheet(QStringLiteral("border-radius: 2.5px; background: #d5d5d5;"));
        // An oversold or negative share never draws the fill beyond its track.
        const double fill = (w - 20) * product::clampedFraction(m_dataDict);
        QWidget *filled = box(top, QRectF(10, 75, fill, 5), style::brandBlue());
        filled->setObjectName(QStringLiteral("detailFill"));
        filled->setStyleSheet(
            QStringLiteral("border-radius: 2.5px; background: %1;").arg(style::brandBlue().name()));
        filled->setHidden(fill <= 0);
        label(top, QRectF(0, 80, w / 2, 45), 15, kDarkGrey)
            ->setText(
                QStringLiteral("总额度:%1").arg(json::text(m_dataDict, QStringLiteral("all_fee_view"))));
        label(top, QRectF(w / 2, 80, w / 2, 45), 15, kDarkGrey)
            ->setText(
                QStringLiteral("剩余:%1").arg(json::text(m_dataDict, QStringLiteral("spare_fee_view"))));
    }

    QWidget *lower = box(header, QRectF(0, topHeight + 10, w, lowerHeight), Qt::white);
    for (int i = 0; i < m_titleArray.size(); ++i) {
        const double y = 4 + 22 * i;
        label(lower, QRectF(14, y, 60, 22), 13, kLightGrey, Qt::AlignLeft | Qt::AlignVCenter)
            ->setText(m_titleArray.at(i));
        label(lower, QRectF(94, y, w - 94, 22), 13, kDarkGrey, Qt::AlignLeft | Qt::AlignVCenter)
            ->setText(m_contentArray.value(i));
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
        m_investField = new QLineEdit(m_bottomView);
        m_investField->setObjectName(QStringLiteral("investField"));
        m_investField->setAlignment(Qt::AlignCenter);
        m_investField->setFrame(false);
        m_investField->setFont(util::systemFont(14));
        m_investField->setStyleSheet(QStringLiteral("background: white; color: #5e5e5e;"));
        m_investField->setInputMethodHints(Qt::ImhDigitsOnly);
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
        connect(reserve, &QAbstractButton::clicked, this, [this, reserve] { showMessage(reserve); });
        m_bottomView->show();
        m_bottomView->raise();
        return;
    }
    auto *invest = new CustomButton(view());
    invest->setObjectName(QStringLiteral("investButton"));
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
    m_investButton = invest;
}

void FinancialDetailViewController::showMessage(QObject *sender)
{
    // The buying rules and the purchase gate come with the purchase road; until then a tap only closes
    // the keyboard.
    Q_UNUSED(sender);
    platform::endEditing(view());
}

void FinancialDetailViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    // Back leads to another pushed screen or a tab that shows the bar itself: the bar is not moved here.
    if (auto nav = shell::rootNavigation())
        nav->popViewController(true);
    else if (platform::NavigationController *own = navigationController())
        own->popViewController(true);
}

void FinancialDetailViewController::moveBottomBar(double y)
{
    if (!m_bottomView)
        return;
    const QRectF frame = platform::frame(m_bottomView);
    platform::animateFrame(m_bottomView, QRectF(0, y, frame.width(), kBarHeight),
                           platform::Keyboard::kAnimationSeconds, {}, platform::Easing::Linear);
}

void FinancialDetailViewController::mykeyBoardWillShow(const platform::Notification &notification)
{
    const QRectF begin = notification.userInfo.value(platform::Keyboard::kFrameBeginKey).toRectF();
    const QRectF end = notification.userInfo.value(platform::Keyboard::kFrameEndKey).toRectF();
    // Only a rising keyboard lifts the bar.
    if (begin.height() > 0 && begin.top() > end.top())
        moveBottomBar(platform::Screen::main().height() - kBarHeight - end.height());
}

void FinancialDetailViewController::keyBoardWillHide(const platform::Notification &notification)
{
    Q_UNUSED(notification);
    moveBottomBar(platform::Screen::main().height() - kBarHeight);
}

int FinancialDetailViewController::numberOfRowsInSection(platform::TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 3;
}

platform::TableViewCell *
FinancialDetailViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                     const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<FinancialDetailCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("detailCell")));
    if (!cell)
        cell = new FinancialDetailCell(QStringLiteral("detailCell"));
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const int row = indexPath.row;
    cell->setContent(m_imageArray.value(row), m_tableTitleArray.value(row), m_detailTitleArray.value(row));
    return cell;
}

void FinancialDetailViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                            const platform::IndexPath &indexPath)
{
    Q_UNUSED(tableView);
    std::shared_ptr<platform::ViewController> page;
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
    if (auto nav = shell::rootNavigation())
        nav->pushViewController(page, true);
    else if (platform::NavigationController *own = navigationController())
        own->pushViewController(page, true);
}
