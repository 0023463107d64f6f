/*
 * The total-assets screen, acting as its own table data source. viewDidLoad sets the three fixed
 * captions and builds the header and the table. Each viewDidAppear clears the amounts and sends
 * the asset query. Its answer fills the amounts and the header figure and reloads the table. The
 * row count comes from the captions, so the table has three rows, and a row drawn before the
 * answer has an empty amount.
 */
#include "AllMoneyViewController.h"

#include "AllMoneyTableViewCell.h"
#include "MoneyFigures.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {
// The same identifier is used to dequeue a cell and to build a new one, so built cells can be
// reused.
const QString kCellIdentifier = QStringLiteral("cell");
}

AllMoneyViewController::AllMoneyViewController() = default;

void AllMoneyViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    m_leftLBArr = {QStringLiteral("待收本金(元)"), QStringLiteral("可用余额(元)"),
                   QStringLiteral("冻结资金(元)")};
    CreatUI();
}

void AllMoneyViewController::CreatUI()
{
    const funds::MoneyHeader header =
        funds::addMoneyHeader(view(), QStringLiteral("总资产(元)"), 22, QString());
    m_moneyLb = header.moneyLb;
    showTransparentNavBarDefaultHUDByNavTitle(QStringLiteral("总资产"), view(), true);
    creatTableView();
}

void AllMoneyViewController::creatTableView()
{
    const QRectF screen = platform::Screen::main().bounds();
    // The table starts below the 194-point header; on a screen 568 high it is 568 − 244 = 324
    // tall.
    m_showTableView = getTableView(QRectF(0, 194, screen.width(), screen.height() - 244));
    m_showTableView->setObjectName(QStringLiteral("showTableView"));
    m_showTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_showTableView->setAllowsSelection(false);
    platform::setBackgroundColor(m_showTableView, style::backgroundGrey());
    platform::addSubview(view(), m_showTableView);
}

void AllMoneyViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // The rows keep their texts until the answer redraws them.
    m_dataMuArr.clear();
    m_assets.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void AllMoneyViewController::assetsLoaded(const QJsonObject &answer)
{
    const QJsonObject data = json::object(envelope::data(answer));
    // This order must match m_leftLBArr: principal_all goes with the first caption, asset with the
    // second and brokerage_one with the third.
    m_dataMuArr = {json::text(data, QStringLiteral("principal_all")),
                   json::text(data, QStringLiteral("asset")),
                   json::text(data, QStringLiteral("brokerage_one"))};
    if (m_moneyLb)
        funds::showFigure(m_moneyLb, data.value(QStringLiteral("all_asset")), 40, 22);
    if (m_showTableView)
        m_showTableView->reloadData();
}

int AllMoneyViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_leftLBArr.size());
}

qreal AllMoneyViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    // Every row is 60 high.
    return 60;
}

qreal AllMoneyViewController::heightForHeaderInSection(platform::TableView *, int)
{
    // No section header is shown.
    return 0;
}

platform::TableViewCell *AllMoneyViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                       const platform::IndexPath &indexPath)
{
    auto *cell =
        qobject_cast<AllMoneyTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    // A new cell is built when none is available for reuse.
    if (!cell)
        cell = new AllMoneyTableViewCell(kCellIdentifier);
    const int row = indexPath.row;
    // An index outside either list gives an empty text, which covers amounts not yet loaded.
    cell->setLeftStr(row >= 0 && row < m_leftLBArr.size() ? m_leftLBArr.at(row) : QString());
    cell->setRightStr(row >= 0 && row < m_dataMuArr.size() ? m_dataMuArr.at(row) : QString());
    return cell;
}
