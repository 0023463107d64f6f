#pragma once

#include "ui/common/BaseViewController.h"

// The invitation QR code. Only its bar and its way back so far.
class QRCodeViewController final : public BaseViewController
{
    Q_OBJECT
public:
    QRCodeViewController();

protected:
    void viewDidLoad() override;
};
