#pragma once

#include "ui/common/BaseViewController.h"

// The SMS promotion screen. Only its bar and its way back so far.
class MessagesViewController final : public BaseViewController
{
    Q_OBJECT
public:
    MessagesViewController();

    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;
};
