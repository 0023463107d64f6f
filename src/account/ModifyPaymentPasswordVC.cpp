/*
 * Shows the trading-password menu as a two-row table and pushes the chosen screen. viewDidLoad
 * fills the titles and builds the table, and the table methods read the row count and titles from
 * that list. A tap on row 0 or 1 hides the tab bar and pushes the change or the reset screen.
 */
#include "ModifyPaymentPasswordVC.h"

#include "ModifyPaymentPasswordCell.h"
#include "ModifyTradingPassword.h"
#include "NewTradingPasswordViewController.h"

#include "ui/common/Shell.h"

#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QLabel>

ModifyPaymentPasswordVC::ModifyPaymentPasswordVC()
{
    // Back leads to the settings list: the tab bar stays out of sight.
    setBackStyle(Back::KeepTabBarHidden);
}

void ModifyPaymentPasswordVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The order matters: didSelectRowAtIndexPath maps row 0 to the change screen and row 1 to the
    // reset screen.
    m_numArr = {QStringLiteral("修改交易密码"), QStringLiteral("重置交易密码")};
    const QRectF bounds = platform::frame(view());
    // The table starts at y 64 and is 50 shorter than the view, e.g. 617 high for a 667-high view.
    m_showTable = getTableView(QRectF(0, 64, bounds.width(), bounds.height() - 50));
    platform::setBackgroundColor(m_showTable, platform::rgba(242.0 / 255, 242.0 / 255, 242.0 / 255));
    platform::addSubview(view(), m_showTable);
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("管理交易密码"), QString(), view(), true);
}

int ModifyPaymentPasswordVC::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_numArr.size());
}

qreal ModifyPaymentPasswordVC::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return 50;
}

platform::TableViewCell *ModifyPaymentPasswordVC::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                        const platform::IndexPath &indexPath)
{
    // A dequeued cell of another class casts to null, so a new menu row is made instead.
    auto *cell = qobject_cast<ModifyPaymentPasswordCell *>(
        tableView->dequeueReusableCellWithIdentifier(SetTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = new ModifyPaymentPasswordCell;
    cell->LB()->setText(m_numArr.value(indexPath.row));
    // Cleared on every pass, since a reused cell may still show another row's value.
    cell->rightLable()->setText(QString());
    cell->setArrowShown(true);
    return cell;
}

void ModifyPaymentPasswordVC::didSelectRowAtIndexPath(platform::TableView *,
                                                      const platform::IndexPath &indexPath)
{
    // Any row past 1 returns before the tab bar is touched.
    std::shared_ptr<platform::ViewController> next;
    if (indexPath.row == 0)
        next = std::make_shared<NewTradingPasswordViewController>();
    else if (indexPath.row == 1)
        next = std::make_shared<ModifyTradingPassword>();
    else
        return;
    shell::tabBarAnimateHide();
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(next, true);
}
