#pragma once

#include "InvestmentCardCell.h"

// The card of "我的理财": a new card shows the stamp of an order earning interest.
class MyManageMoneyMattersTableViewCell final : public InvestmentCardCell
{
    Q_OBJECT
public:
    explicit MyManageMoneyMattersTableViewCell(const QString &reuseIdentifier = {});
};
