/*
 * Runs the order list shared by the current and past investment screens on a PagedList. The
 * constructor sets the request parameters for each page and how an answer is read into rows.
 * setupTable attaches the list to the table, and the table callbacks ask the list for the row
 * count, the placeholder and the orders. Each Kind supplies the texts and the server tag, and a
 * subclass's makeCard supplies the card class. viewDidLoad builds the bar and the table and
 * attaches the list before asking for page 1.
 */
#include "InvestmentListViewController.h"

#include "InvestmentCardCell.h"
#include "OrderDetailViewController.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

const QString kCardIdentifier = QStringLiteral("cellID");

} // namespace

InvestmentListViewController::InvestmentListViewController(Kind kind) : m_kind(std::move(kind))
{
    // The tag is copied so that the parameters lambda captures a string and not the controller.
    // Page 3, for example, sends p "3" and psize "10" with that tag.
    const QString tag = m_kind.tag;
    m_list.setParams([tag](int page) {
        return QVariantMap{{QStringLiteral("userid"), util::storedUserId()},
                           {QStringLiteral("tag"), tag},
                           {QStringLiteral("p"), QString::number(page)},
                           {QStringLiteral("psize"), QStringLiteral("10")}};
    });
    // The server says nothing of a last page: every pull-up asks for the next one.
    m_list.setReader([](const QJsonObject &answer) {
        return PagedList::Page{json::list(json::object(envelope::data(answer)), QStringLiteral("info")),
                               false};
    });
    m_list.setEmptyText(m_kind.emptyText);
}

InvestmentListViewController::~InvestmentListViewController() = default;

void InvestmentListViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupBar();
    setupTable();
    loadData();
}

void InvestmentListViewController::setupBar()
{
    TshowNavBarWithTwoBtnHUDByNavTitle(m_kind.title, m_kind.rightTitle, view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}

void InvestmentListViewController::setupTable()
{
    const QRectF screen = platform::Screen::main().bounds();
    m_managerTableview = getTableView(QRectF(0, 64, screen.width(), screen.height() - 64));
    m_managerTableview->setObjectName(QStringLiteral("managerTableview"));
    platform::setBackgroundColor(m_managerTableview, style::backgroundGrey());
    m_managerTableview->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    platform::addSubview(view(), m_managerTableview);
    // The list gets a weak pointer to this controller and does not own it.
    m_list.attach(m_managerTableview, weak_from_this());
}

void InvestmentListViewController::loadData()
{
    m_list.reload();
}

void InvestmentListViewController::pullDownRefresh()
{
    m_list.reload();
}

void InvestmentListViewController::pullUpRefresh()
{
    m_list.loadMore();
}

int InvestmentListViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_list.shownRowCount();
}

qreal InvestmentListViewController::heightForRowAtIndexPath(platform::TableView *,
                                                            const platform::IndexPath &)
{
    // Cards are 180 points high, so the panel inside each one is 170 high after its 10-point top
    // margin.
    return m_list.showsPlaceholder() ? kit::kPlaceholderRowHeight : 180;
}

platform::TableViewCell *
InvestmentListViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                    const platform::IndexPath &indexPath)
{
    if (m_list.showsPlaceholder())
        return m_list.placeholderCell(tableView);
    const QJsonArray &orders = dataArray();
    auto *card =
        qobject_cast<InvestmentCardCell *>(tableView->dequeueReusableCellWithIdentifier(kCardIdentifier));
    // A new card comes from the subclass's makeCard, with its selection highlight turned off.
    if (!card) {
        card = makeCard(kCardIdentifier);
        card->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    // Guarded so that a row past the loaded orders never reads outside the array.
    if (indexPath.row >= 0 && indexPath.row < orders.size())
        card->getDataWithDict(json::object(orders.at(indexPath.row)));
    return card;
}

void InvestmentListViewController::didSelectRowAtIndexPath(platform::TableView *,
                                                           const platform::IndexPath &indexPath)
{
    // The placeholder row has no order behind it; the table reloads with every change of the orders, so a
    // card on screen always has its own.
    const QJsonArray &orders = dataArray();
    if (indexPath.row < 0 || indexPath.row >= orders.size())
        return;
    auto detail = std::make_shared<OrderDetailViewController>();
    // The detail is given only the order id.
    detail->setOrder_idStr(json::text(json::object(orders.at(indexPath.row)), QStringLiteral("order_id")));
    // The bar is already out of sight; it stays there.
    shell::tabBarAnimateHidden();
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(detail, true);
}
