#pragma once

#include "ui/common/BaseViewController.h"

// The SMS promotion "短信推广", opened from a share panel's "手机短信".
class MessagesViewController final : public BaseViewController
{
    Q_OBJECT
public:
    MessagesViewController();

    // Pops without moving the tab bar: the opener's share panel is still open and keeps it away.
    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;
};
