/*
 * Declares the commission list. Its three public methods only forward to the base class's request
 * and tab switching, and rowCell supplies the cells.
 */
#pragma once

#include "TwoTabListViewController.h"

// "我的佣金": the broker's pending ("待结佣金") and settled ("已结佣金") commissions.
class commissionViewController final : public TwoTabListViewController
{
    Q_OBJECT
public:
    commissionViewController();

    void getUserBrokerage() { requestData(); }
    void notKontButtonCLick() { tabTapped(0); }
    void kontButtonClick() { tabTapped(1); }

protected:
    platform::TableViewCell *rowCell(platform::TableView *tableView, const QJsonObject &record) override;
};
