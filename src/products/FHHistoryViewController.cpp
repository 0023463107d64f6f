#include "FHHistoryViewController.h"

#include "HistoryTableViewCell.h"

#include "ui/common/Shell.h"

#include "platform/NavigationController.h"

FHHistoryViewController::FHHistoryViewController()
    : InvestmentListViewController(Kind{QStringLiteral("历史投资"), QString(), QStringLiteral("2"),
                                        QStringLiteral("您暂无购买理财产品记录")})
{}

InvestmentCardCell *FHHistoryViewController::makeCard(const QString &reuseIdentifier) const
{
    return new HistoryTableViewCell(reuseIdentifier);
}

void FHHistoryViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    shell::tabBarAnimateHide();
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
