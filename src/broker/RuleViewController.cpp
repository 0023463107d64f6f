/*
 * Shows the promotion rules the server supplies: on load it asks for the PromotionRules page and,
 * when the page arrives, puts its "generalize_rule" HTML in a web view below the bar.
 */
#include "RuleViewController.h"

#include "core/util/JsonReaders.h"
#include "ui/common/ServerPages.h"
#include "ui/common/Style.h"

#include "platform/View.h"

RuleViewController::RuleViewController() = default;

void RuleViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("推广规则"), view(), true);
    loadData();
}

void RuleViewController::loadData()
{
    m_page.load(serverpages::PromotionRules);
}

void RuleViewController::pageLoaded(const QJsonObject &page)
{
    // Only the first arrival builds the web view; any later one is ignored.
    if (m_showWebView)
        return;
    m_showWebView = ServerPage::showHtmlBelowBar(view(), json::text(page, QStringLiteral("generalize_rule")));
    m_showWebView->setObjectName(QStringLiteral("showWebView"));
}
