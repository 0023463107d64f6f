#pragma once

#include "ui/common/BaseViewController.h"

// The total-assets screen. Only its bar and its way back so far.
class AllMoneyViewController final : public BaseViewController
{
    Q_OBJECT
public:
    AllMoneyViewController();

protected:
    void viewDidLoad() override;
};
