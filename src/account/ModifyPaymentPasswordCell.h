#pragma once

#include "SetTableViewCell.h"

// A row of the trading-password menu: the settings row with its value label across the row and a lighter
// line.
class ModifyPaymentPasswordCell final : public SetTableViewCell
{
    Q_OBJECT
public:
    ModifyPaymentPasswordCell();
};
