#pragma once

#include "ui/common/BaseViewController.h"

// The current investments. Only its bar and its way back so far.
class MyManageMoneyMattersViewController final : public BaseViewController
{
    Q_OBJECT
public:
    MyManageMoneyMattersViewController();

protected:
    void viewDidLoad() override;
};
