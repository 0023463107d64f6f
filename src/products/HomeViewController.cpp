#include "HomeViewController.h"

#include "ui/common/Shell.h"

HomeViewController::HomeViewController() = default;

void HomeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    homeNavBarWithTwoImageHUDByNavTitle(QStringLiteral("Qelux"), QStringLiteral("Homexx"), view(), false);
}

void HomeViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The tab bar comes back whenever the home screen does.
    shell::tabBarAnimateShow();
}
