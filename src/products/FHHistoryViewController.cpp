#include "FHHistoryViewController.h"

#include "HistoryTableViewCell.h"

FHHistoryViewController::FHHistoryViewController()
    : InvestmentListViewController(Kind{QStringLiteral("历史投资"), QString(), QStringLiteral("2"),
                                        QStringLiteral("您暂无购买理财产品记录")})
{
    // Back to "我的理财", which has no tab bar either: the bar slides out of sight.
    setBackStyle(Back::HideTabBar);
}

InvestmentCardCell *FHHistoryViewController::makeCard(const QString &reuseIdentifier) const
{
    return new HistoryTableViewCell(reuseIdentifier);
}
