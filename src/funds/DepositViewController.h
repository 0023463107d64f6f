#pragma once

#include "ui/common/BaseViewController.h"

// "提现": a withdrawal from the account balance to the bound card.
class DepositViewController final : public BaseViewController
{
    Q_OBJECT
public:
    DepositViewController();

protected:
    void viewDidLoad() override;
};
