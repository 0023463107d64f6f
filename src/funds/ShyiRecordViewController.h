#pragma once

#include "ui/common/BaseViewController.h"

// The income records. Only its bar and its way back so far.
class ShyiRecordViewController final : public BaseViewController
{
    Q_OBJECT
public:
    ShyiRecordViewController();

protected:
    void viewDidLoad() override;
};
