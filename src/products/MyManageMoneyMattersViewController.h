#pragma once

#include "InvestmentListViewController.h"

// "我的理财": the user's current investments; its right button opens the past ones.
class MyManageMoneyMattersViewController final : public InvestmentListViewController
{
    Q_OBJECT
public:
    MyManageMoneyMattersViewController();

    // Opens "历史投资"; the bar is already out of sight.
    void rightBtnClick(QObject *sender) override;

protected:
    InvestmentCardCell *makeCard(const QString &reuseIdentifier) const override;
};
