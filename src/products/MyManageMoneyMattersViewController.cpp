/*
 * Sets up the user's current-investment list through InvestmentListViewController, supplying its
 * own card class and sending the right button to the history screen.
 */
#include "MyManageMoneyMattersViewController.h"

#include "FHHistoryViewController.h"
#include "MyManageMoneyMattersTableViewCell.h"

#include "platform/NavigationController.h"

MyManageMoneyMattersViewController::MyManageMoneyMattersViewController()
    : InvestmentListViewController(Kind{QStringLiteral("我的理财"), QStringLiteral("历史投资"),
                                        QStringLiteral("1"), QStringLiteral("您暂无购买理财产品")})
{}

InvestmentCardCell *MyManageMoneyMattersViewController::makeCard(const QString &reuseIdentifier) const
{
    // Each card the list asks for is this screen's own card subclass, built with the identifier
    // the list passed in.
    return new MyManageMoneyMattersTableViewCell(reuseIdentifier);
}

void MyManageMoneyMattersViewController::rightBtnClick(QObject *sender)
{
    Q_UNUSED(sender);
    // Without a navigation controller, the tap does nothing.
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(std::make_shared<FHHistoryViewController>(), true);
}
