#include "RuleViewController.h"

#include "account/info/ServerPages.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

RuleViewController::RuleViewController()
    : m_page(this, serverpages::PromotionRules, QStringLiteral("generalize_rule"), [] {
          const QRectF screen = platform::Screen::main().bounds();
          return QRectF(0, 64, screen.width(), screen.height() - 64);
      })
{}

void RuleViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("推广规则"), view(), true);
    loadData();
}

void RuleViewController::loadData()
{
    m_page.loadData();
}

void RuleViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
    shell::tabBarAnimateShow();
}
