#pragma once

#include "ui/common/BaseViewController.h"

#include <QJsonValue>

#include <functional>

// The login screen. Always presented inside a navigation controller of its own; after a successful login
// it closes and runs its block with the user's broker flag. Left by its back button, it selects the
// current tab again (the home tab when isHome) so the tab bar's highlight returns, and closes.
class LoginViewController final : public BaseViewController
{
    Q_OBJECT
public:
    LoginViewController();

    using Block = std::function<void(const QJsonValue &isEcoman)>;
    Block block() const { return m_block; }
    void setBlock(Block block) { m_block = std::move(block); }
    bool isHome() const { return m_isHome; }
    void setIsHome(bool isHome) { m_isHome = isHome; }

    void backClick();
    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    Block m_block;
    bool m_isHome = false;
};
