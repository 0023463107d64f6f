#pragma once

#include "ui/common/BaseViewController.h"

// The vouchers. Only its bar and its way back so far.
class VoucherViewController final : public BaseViewController
{
    Q_OBJECT
public:
    VoucherViewController();

protected:
    void viewDidLoad() override;
};
