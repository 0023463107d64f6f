#pragma once

#include "ui/common/BaseViewController.h"

// The broker home, the "经纪人" tab of an approved broker.
class AgentViewController final : public BaseViewController
{
    Q_OBJECT
public:
    AgentViewController();

protected:
    void viewDidLoad() override;
};
