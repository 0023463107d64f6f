#pragma once

#include "ui/common/BaseViewController.h"

// The promotion rules "推广规则", opened by the broker home's "规则".
class RuleViewController final : public BaseViewController
{
    Q_OBJECT
public:
    RuleViewController();

    // Pops, then brings the tab bar back: the broker home is a tab screen.
    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;
};
