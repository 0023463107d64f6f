#pragma once

#include "ui/common/BaseViewController.h"

// The home tab "首页", the first screen a user sees.
class HomeViewController final : public BaseViewController
{
    Q_OBJECT
public:
    HomeViewController();

    // Asks again for the unread-message mark; the message list calls it when it is left.
    Q_INVOKABLE void UpdataPoint();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
