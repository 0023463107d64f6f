#include "clientsDealingViewController.h"

#include "clientsDealingCell.h"

#include "ui/common/Style.h"

namespace {

const QString kCell = QStringLiteral("clientsDealingCell");

TwoTabListViewController::Config config()
{
    TwoTabListViewController::Config c;
    c.title = QStringLiteral("客户交易");
    c.firstTab = QStringLiteral("计息中");
    c.secondTab = QStringLiteral("已结息");
    c.action = QStringLiteral("GetCustomReCord");
    c.listKey = QStringLiteral("tag");
    c.emptyText = QStringLiteral("您还没有客户交易记录喽");
    return c;
}

} // namespace

clientsDealingViewController::clientsDealingViewController() : TwoTabListViewController(config()) {}

void clientsDealingViewController::listChanged(int list)
{
    m_isNOt = list != 0;
}

platform::TableViewCell *clientsDealingViewController::rowCell(platform::TableView *tableView,
                                                               const QJsonObject &record)
{
    auto *cell = static_cast<clientsDealingCell *>(tableView->dequeueReusableCellWithIdentifier(kCell));
    if (!cell) {
        cell = new clientsDealingCell(kCell);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->setAutoFillBackground(true);
        platform::setBackgroundColor(cell, style::backgroundGrey());
    }
    // The second table only ever shows the settled tag; the first follows the list chosen last, so that
    // reloading the second table (both reload with every answer) does not change the first one's tags.
    cell->setIsImage(tableView == twoTableView() ? true : m_isNOt);
    cell->setClientCellDataDict(record);
    return cell;
}
