#pragma once

#include "ui/common/BaseViewController.h"

// The bound-card screen. Only its bar and its way back so far.
class MQLXWBViewController final : public BaseViewController
{
    Q_OBJECT
public:
    MQLXWBViewController();

    // Opened from a screen without the tab bar: back leaves the bar out of sight.
    bool isBack() const { return m_isBack; }
    void setIsBack(bool isBack) { m_isBack = isBack; }

    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    bool m_isBack = false;
};
