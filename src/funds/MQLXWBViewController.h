#pragma once

#include "ui/common/BaseViewController.h"

// "我的银行卡": the card bound to the account.
class MQLXWBViewController final : public BaseViewController
{
    Q_OBJECT
public:
    MQLXWBViewController();

    // Opened from a pushed screen (the settings list): back leaves the tab bar out of sight.
    bool isBack() const { return m_isBack; }
    void setIsBack(bool isBack) { m_isBack = isBack; }

    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    bool m_isBack = false;
};
