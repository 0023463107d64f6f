#include "LoginViewController.h"

#include "app/AppDelegate.h"

LoginViewController::LoginViewController() = default;

void LoginViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("登录"), view(), true);
}

void LoginViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    backClick();
}

void LoginViewController::backClick()
{
    if (AppDelegate *app = AppDelegate::appDelegate()) {
        if (TabBarView *bar = app->tabBar())
            bar->tabbarDidSelectAtIndex(m_isHome ? 0 : app->tabBarSelectedIndex());
    }
    dismissViewController(true);
}
