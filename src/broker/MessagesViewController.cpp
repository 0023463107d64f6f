#include "MessagesViewController.h"

#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/View.h"

MessagesViewController::MessagesViewController() = default;

void MessagesViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("短信推广"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}

void MessagesViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    // The share panel of the opener waits beneath, with the tab bar out of sight.
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
