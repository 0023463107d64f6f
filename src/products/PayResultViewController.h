#pragma once

#include "ui/common/BaseViewController.h"

// "购买提示": the last screen of the purchase road. It confirms the purchase and names the hotline; "返回"
// opens the "我" tab when the purchase began in the product list, otherwise returns to the home screen.
class PayResultViewController final : public BaseViewController
{
    Q_OBJECT
public:
    PayResultViewController();

    // "返回": decided from the root navigation's screens at the moment of the tap.
    void loginClick();

protected:
    void viewDidLoad() override;

private:
    void setUI();
};
