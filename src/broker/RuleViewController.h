#pragma once

#include "BrokerHtmlPage.h"

#include "ui/common/BaseViewController.h"

// The promotion rules "推广规则" that the server supplies, opened by the broker home's "规则".
class RuleViewController final : public BaseViewController
{
    Q_OBJECT
public:
    RuleViewController();

    platform::WebView *showWebView() const { return m_page.showWebView(); }
    QJsonObject contentDict() const { return m_page.contentDict(); }

    void loadData();
    // Pops, then brings the tab bar back: the broker home is a tab screen.
    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    BrokerHtmlPage m_page;
};
