#pragma once

#include "InvestmentListViewController.h"

// "历史投资": the user's past investments, opened from "我的理财".
class FHHistoryViewController final : public InvestmentListViewController
{
    Q_OBJECT
public:
    FHHistoryViewController();

protected:
    InvestmentCardCell *makeCard(const QString &reuseIdentifier) const override;
};
