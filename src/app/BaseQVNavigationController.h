#pragma once

#include "platform/NavigationController.h"

#include <QPointer>
#include <vector>

// The root navigation: every full screen is pushed on it. It hides its own bar, since every screen draws
// its own. Views laid over it (the floating tab bar) stay above every screen pushed or popped later.
class BaseQVNavigationController final : public platform::NavigationController
{
    Q_OBJECT
public:
    BaseQVNavigationController();

    // Adds a view over the stack and keeps it above the screens.
    void addFloatingView(QWidget *floating);

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void raiseFloatingViews();
    bool isFloating(QObject *object) const;

    std::vector<QPointer<QWidget>> m_floating;
    bool m_raising = false;
};
