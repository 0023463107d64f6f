#pragma once

#include "TwoTabListViewController.h"

// "客户交易": the trades of the broker's clients, still accruing ("计息中") or settled ("已结息").
class clientsDealingViewController final : public TwoTabListViewController
{
    Q_OBJECT
public:
    clientsDealingViewController();

    void getCustomReCord() { requestData(); }
    void notBearingClick() { tabTapped(0); }
    void bearingClick() { tabTapped(1); }

protected:
    platform::TableViewCell *rowCell(platform::TableView *tableView, const QJsonObject &record) override;
};
