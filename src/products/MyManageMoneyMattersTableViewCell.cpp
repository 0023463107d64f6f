/*
 * Builds the investment card with its own fixed code string and the "预计收益(元)" caption.
 */
#include "MyManageMoneyMattersTableViewCell.h"

MyManageMoneyMattersTableViewCell::MyManageMoneyMattersTableViewCell(const QString &reuseIdentifier)
    : InvestmentCardCell(reuseIdentifier, QStringLiteral("Mmmbq01"), QStringLiteral("预计收益(元)"))
{}
