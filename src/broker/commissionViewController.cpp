/*
 * Configures the shared two-tab list for commissions and supplies its row cells. Unlike the
 * client-trade list, it reads the answer's code under "state" and accepts an answer that has no
 * code.
 */
#include "commissionViewController.h"

#include "commissionCell.h"

#include "ui/common/Style.h"

namespace {

const QString kCell = QStringLiteral("commissionCell");

TwoTabListViewController::Config config()
{
    TwoTabListViewController::Config c;
    c.title = QStringLiteral("我的佣金");
    c.firstTab = QStringLiteral("待结佣金");
    c.secondTab = QStringLiteral("已结佣金");
    c.action = QStringLiteral("GetUserBrokerage");
    c.listKey = QStringLiteral("brokerage_status");
    // This list answers its code under "state", and an answer without one is taken.
    c.statusKey = QStringLiteral("state");
    c.absentStatusIsSuccess = true;
    c.emptyText = QStringLiteral("暂无数据");
    return c;
}

} // namespace

commissionViewController::commissionViewController() : TwoTabListViewController(config()) {}

platform::TableViewCell *commissionViewController::rowCell(platform::TableView *tableView,
                                                           const QJsonObject &record)
{
    // Cells are reused per identifier. Only a newly made cell gets the grey background and no
    // selection style.
    auto *cell = static_cast<commissionCell *>(tableView->dequeueReusableCellWithIdentifier(kCell));
    if (!cell) {
        cell = new commissionCell(kCell);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->setAutoFillBackground(true);
        platform::setBackgroundColor(cell, style::backgroundGrey());
    }
    // Both tabs use the same cell look; nothing here depends on which table asked.
    cell->setCommissonCellDict(record);
    return cell;
}
