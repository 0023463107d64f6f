#pragma once

#include "ui/common/BaseViewController.h"

// The settings list. Only its bar and its way back so far.
class SetTableViewController final : public BaseViewController
{
    Q_OBJECT
public:
    SetTableViewController();

protected:
    void viewDidLoad() override;
};
