/*
 * Gives the shared investment card the history stamp and its own earnings caption.
 */
#include "HistoryTableViewCell.h"

HistoryTableViewCell::HistoryTableViewCell(const QString &reuseIdentifier)
    : InvestmentCardCell(reuseIdentifier, QStringLiteral("HIstorybq"), QStringLiteral("到期收益(元)"))
{}
