#pragma once

#include "ui/common/BaseViewController.h"

// The "理财" tab: the product list.
class FinancialViewController final : public BaseViewController
{
    Q_OBJECT
public:
    FinancialViewController();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
