#pragma once

#include "ui/common/BaseViewController.h"

#include <QString>

// "购买提示". Only its bar and its way back so far.
class PayResultViewController final : public BaseViewController
{
    Q_OBJECT
public:
    PayResultViewController();

protected:
    void viewDidLoad() override;
};
