#pragma once

#include "InvestmentCardCell.h"

// The card of "历史投资": a new card shows the history stamp.
class HistoryTableViewCell final : public InvestmentCardCell
{
    Q_OBJECT
public:
    explicit HistoryTableViewCell(const QString &reuseIdentifier = {});
};
