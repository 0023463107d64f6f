#pragma once

#include "ui/common/BaseViewController.h"

// The "我" tab: the account's figures and its menu.
class MyViewController final : public BaseViewController
{
    Q_OBJECT
public:
    MyViewController();

protected:
    void viewDidLoad() override;
};
