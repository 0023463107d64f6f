/*
 * Shows one order of the user. viewDidLoad sends the order and user ids through m_detail;
 * detailLoaded keeps the answer's data in m_dataDict and builds the screen only once.
 * createTableview makes a grouped table that this controller feeds, adds a header with the product
 * name and status tag, and adds a bottom bar with two buttons. The ten rows come from kRows, each
 * a caption, a format and a key read from m_dataDict. The buttons exist only after the answer has
 * arrived, so they always read the loaded order's fields.
 */
#include "OrderDetailViewController.h"

#include "FinancialDetailViewController.h"
#include "orderDetailCell.h"

#include "account/info/AgentWebViewController.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

// Every row shares this identifier and the same cell class, so any dequeued cell can be refilled
// for any row.
const QString kCellIdentifier = QStringLiteral("cellID");

// One line of the order table: caption goes on the left, and the value under key goes into format
// at %1 on the right.
struct Row
{
    const char *caption;
    const char *format;
    const char *key;
};

// Array order is screen order, and numberOfRowsInSection counts this array, so a new entry becomes
// a new row with no other change. Example: a yield of "8" with the format "%1％" shows "8％".
const Row kRows[] = {
    {"订单号", "%1", "order_no"},        {"产品名称", "%1", "goods_name"},
    {"预期年化收益率", "%1％", "yield"}, {"投资金额", "%1元", "buy_money"},
    {"实付金额", "%1元", "real_money"},  {"预计到期收益", "%1元", "bts_yield"},
    {"下单时间", "%1", "ctime"},         {"起息日", "%1", "start_time"},
    {"结息日", "%1", "end_time"},        {"兑付日", "%1", "cash_time"},
};

// Maps the server's order_status to the header tag's text. Any other value gives an empty string,
// and makeHeader then adds no tag at all.
QString tagTitle(qint64 status)
{
    switch (status) {
    case 1:
        return QStringLiteral("预约中");
    case 2:
        return QStringLiteral("计息中");
    case 3:
        return QStringLiteral("已结息");
    case 4:
        return QStringLiteral("已兑付");
    default:
        return QString();
    }
}

// Tells devices apart by the main screen's pixel size: true when that equals width by height, for
// example 640 by 960.
bool isPixelMode(int width, int height)
{
    return platform::Screen::main().pixelMode() == QSize(width, height);
}

} // namespace

OrderDetailViewController::OrderDetailViewController()
{
    // Back to the list, which has no tab bar either.
    setBackStyle(Back::KeepTabBarHidden);
    // Loading the order shows nothing on a refusal: the screen stays empty under its bar.
    m_detail.setSilentRefusal(true);
}

OrderDetailViewController::~OrderDetailViewController()
{
    // The table goes with the view, after this screen: it must not ask it for rows any more.
    if (m_tableview) {
        m_tableview->setDataSource(nullptr);
        m_tableview->setDelegate(nullptr);
    }
}

void OrderDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("订单详情"), QString(), view(), true);
    // Cleared before the request, so the only fields the screen ever shows are those of this
    // request's answer.
    m_dataDict = QJsonObject();
    loadData();
}

void OrderDetailViewController::loadData()
{
    // The user's id goes with the order's, so that the server shows an order only to its owner.
    m_detail.send(
        {{QStringLiteral("order_id"), m_order_idStr}, {QStringLiteral("userid"), util::storedUserId()}});
}

void OrderDetailViewController::detailLoaded(const QJsonObject &answer)
{
    // Built once: a second answer would stack a second table.
    if (m_tableview)
        return;
    // Only the answer's data part is kept; the rows, the header and both buttons all read from it.
    m_dataDict = json::object(envelope::data(answer));
    createTableview();
}

void OrderDetailViewController::createTableview()
{
    const QRectF screen = platform::Screen::main().bounds();
    QWidget *header = makeHeader();

    m_tableview = new platform::TableView(platform::TableViewStyle::Grouped);
    m_tableview->setObjectName(QStringLiteral("tableview"));
    // The table fills the space between the 64-point top bar and the 60-point bottom bar: on a
    // 667-high screen it spans 64 to 607, where makeBottomBar begins.
    platform::setFrame(m_tableview, QRectF(0, 64, screen.width(), screen.height() - 124));
    // This controller is both data source and delegate; the destructor clears both again.
    m_tableview->setDataSource(this);
    m_tableview->setDelegate(this);
    m_tableview->setSeparatorInset(platform::EdgeInsets{});
    // The rows fit on the larger screens; only the two smaller ones of scale 2 let them scroll.
    m_tableview->setScrollEnabled(isPixelMode(640, 960) || isPixelMode(640, 1136));
    platform::addSubview(view(), m_tableview);
    m_tableview->setTableHeaderView(header);

    // The bottom bar is added after the table, so it lies above the table's lower edge.
    makeBottomBar();
}

QWidget *OrderDetailViewController::makeHeader()
{
    const double w = platform::Screen::main().width();
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("orderHeader"));
    platform::setBackgroundColor(header, Qt::white);
    platform::setFrame(header, QRectF(0, 0, w, 40));

    // Width example on a 375-wide screen: the name is capped at 375 - 10 - 10 - 60 - 10 = 285. The
    // tag then starts at 10 + 285 + 10 = 305 and ends at 365, which leaves a 10-point margin.
    const QString name = json::text(m_dataDict, QStringLiteral("goods_name"));
    // The tag (60 wide, 10 after the name) stays on screen: a longer name ends in "…" before it.
    const double nameWidth =
        qMin(CMManager::sharedCMManager().calculationWidthWithStr(name, 13).width(), w - 10 - 10 - 60 - 10);
    QLabel *nameLabel = util::makeLabel(header, QRectF(10, 0, nameWidth, 40), name, {.size = 13});
    nameLabel->setObjectName(QStringLiteral("orderNameLabel"));

    // The tag is made only for statuses 1 to 4; otherwise m_statusTag stays null, and statusTag()
    // reports that.
    const QString title = tagTitle(json::integer(m_dataDict, QStringLiteral("order_status")));
    if (!title.isEmpty()) {
        m_statusTag = new CustomButton;
        m_statusTag->setObjectName(QStringLiteral("statusTag"));
        m_statusTag->setBackgroundImage(imageNamed(QStringLiteral("kuang")));
        m_statusTag->setText(title);
        m_statusTag->setTitleColor(Qt::red);
        m_statusTag->setTitleFont(util::systemFont(13));
        // A y of 7.5 centres the 25-high tag in the 40-high header.
        platform::setFrame(m_statusTag, QRectF(platform::frame(nameLabel).right() + 10, 7.5, 60, 25));
        platform::addSubview(header, m_statusTag);
    }
    return header;
}

void OrderDetailViewController::makeBottomBar()
{
    const QRectF screen = platform::Screen::main().bounds();
    const double s = util::widthFactor();
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("orderBottomBar"));
    platform::setFrame(bar, QRectF(0, screen.height() - 60, screen.width(), 60));
    platform::addSubview(view(), bar);

    // The two 125-wide buttons and the 20 gap between them make 270 scaled points, centred. At
    // width 320 and factor 1, x is 25 and the second button starts at 170.
    const double x = (screen.width() - 270 * s) / 2;
    // Each button is 40 high, 10 below the bar's top, which leaves 10 below it in the 60-point
    // bar.
    auto addButton = [bar, s](double left, const QString &title, const QColor &color, const QString &image) {
        auto *button = new CustomButton;
        button->setBackgroundImage(imageNamed(image));
        button->setText(title);
        button->setTitleColor(color);
        button->setTitleFont(util::systemFont(14));
        platform::setFrame(button, QRectF(left, 10, 125 * s, 40));
        platform::addSubview(bar, button);
        return button;
    };
    CustomButton *contract =
        addButton(x, QStringLiteral("电子合同"), style::brandBlue(), QStringLiteral("btn01"));
    contract->setObjectName(QStringLiteral("electButton"));
    connect(contract, &QAbstractButton::clicked, this, &OrderDetailViewController::electClick);
    CustomButton *product =
        addButton(x + 125 * s + 20 * s, QStringLiteral("产品详情"), Qt::white, QStringLiteral("bnt"));
    product->setObjectName(QStringLiteral("detailButton"));
    connect(product, &QAbstractButton::clicked, this, &OrderDetailViewController::detailClick);
}

int OrderDetailViewController::numberOfRowsInSection(platform::TableView *, int)
{
    // The count is the same for every section.
    return int(std::size(kRows));
}

qreal OrderDetailViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return 40;
}

qreal OrderDetailViewController::heightForHeaderInSection(platform::TableView *, int)
{
    // This matches the 30-point height that viewForHeaderInSection builds, scaled the same way.
    return util::transformHeight(30);
}

qreal OrderDetailViewController::heightForFooterInSection(platform::TableView *, int)
{
    // The footer gets a near-zero height instead of 0.
    return 0.01;
}

QWidget *OrderDetailViewController::viewForHeaderInSection(platform::TableView *, int)
{
    const double w = platform::Screen::main().width();
    const double s = util::widthFactor();
    const double h = util::transformHeight(30);
    auto *header = new QWidget;
    platform::setFrame(header, QRectF(0, 0, w, h));
    auto *dot = new QLabel;
    dot->setPixmap(imageNamed(QStringLiteral("dian")));
    dot->setScaledContents(true);
    // The 5-point dot at 12.5 is centred in the 30-point header: 12.5 + 2.5 = 15.
    platform::setFrame(
        dot, QRectF(10, util::transformHeight(12.5), util::transformHeight(5), util::transformHeight(5)));
    platform::addSubview(header, dot);
    // The title starts 10 scaled points right of the dot's left edge. Only the 1242 by 2208 screen
    // gets the 15-point font; all others get 13.
    QLabel *title =
        util::makeLabel(nullptr, QRectF(10 + 10 * s, 0, w - 10 - 10 * s, h), QStringLiteral("订单信息"),
                        {.size = isPixelMode(1242, 2208) ? 15.0 : 13.0});
    platform::addSubview(header, title);
    return header;
}

platform::TableViewCell *
OrderDetailViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                 const platform::IndexPath &indexPath)
{
    // qobject_cast yields null both when no cell is free and when the free cell is another class,
    // and either way a new cell is built.
    auto *cell =
        qobject_cast<orderDetailCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new orderDetailCell(kCellIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    // A row outside kRows gets the cell back with whatever texts it held before.
    if (indexPath.row >= 0 && indexPath.row < int(std::size(kRows))) {
        const Row &row = kRows[indexPath.row];
        cell->contentLabel()->setText(QString::fromUtf8(row.caption));
        cell->detailLabel()->setText(
            QString::fromUtf8(row.format).arg(json::text(m_dataDict, QString::fromLatin1(row.key))));
        // The layout runs after both texts are set, so it works on this row's lengths, not a
        // reused cell's.
        cell->layoutSubviews();
    }
    return cell;
}

void OrderDetailViewController::electClick()
{
    auto contract = std::make_shared<AgentWebViewController>();
    // The contract is looked up by order_no, the number shown in the first row, not by the order
    // id that was sent.
    contract->setOrderid(json::text(m_dataDict, QStringLiteral("order_no")));
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(contract, true);
}

void OrderDetailViewController::detailClick()
{
    auto detail = std::make_shared<FinancialDetailViewController>();
    // The product screen gets pattern, id, status and name from the same answer.
    detail->setJudgeString(json::text(m_dataDict, QStringLiteral("goods_pattern")));
    detail->setGoodsID(json::text(m_dataDict, QStringLiteral("goods_id")));
    detail->setGoodsStatus(json::text(m_dataDict, QStringLiteral("goods_status")));
    detail->setGoodsname(json::text(m_dataDict, QStringLiteral("goods_name")));
    // Without a navigation controller, the tap does nothing.
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(detail, true);
}
