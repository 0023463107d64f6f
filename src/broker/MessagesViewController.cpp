#include "MessagesViewController.h"

#include "platform/NavigationController.h"

MessagesViewController::MessagesViewController() = default;

void MessagesViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("短信推广"), view(), true);
}

void MessagesViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
