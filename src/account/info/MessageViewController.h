#pragma once

#include "ui/common/BaseViewController.h"

#include <memory>

// The list "消息列表" of the platform's messages to the logged-in user. Left by its back button, it asks
// its opener to refresh the unread mark (the opener's invokable UpdataPoint), brings the tab bar back and
// pops back to the opener.
class MessageViewController final : public BaseViewController
{
    Q_OBJECT
public:
    MessageViewController();

    std::weak_ptr<platform::ViewController> target() const { return m_target; }
    void setTarget(std::weak_ptr<platform::ViewController> target) { m_target = std::move(target); }

    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    std::weak_ptr<platform::ViewController> m_target;
};
