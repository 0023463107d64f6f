/*
 * Configures the shared two-tab list for client trades and supplies its row cells. The config
 * hands the title, tab names, server action, list key and empty text to TwoTabListViewController.
 * This file only builds and fills the cells.
 */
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

platform::TableViewCell *clientsDealingViewController::rowCell(platform::TableView *tableView,
                                                               const QJsonObject &record)
{
    // Cells are reused per identifier. Only a newly made cell gets the grey background and no
    // selection style; a reused cell already has them.
    auto *cell = static_cast<clientsDealingCell *>(tableView->dequeueReusableCellWithIdentifier(kCell));
    if (!cell) {
        cell = new clientsDealingCell(kCell);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->setAutoFillBackground(true);
        platform::setBackgroundColor(cell, style::backgroundGrey());
    }
    // Each table holds one list: the settled trades on the second carry the settled tag.
    cell->setIsImage(tableView == twoTableView());
    cell->setClientCellDataDict(record);
    return cell;
}
