#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ServerPage.h"

#include "platform/WebView.h"

#include <QJsonObject>
#include <QPointer>

// The promotion rules "推广规则" that the server supplies, opened by the broker home's "规则".
class RuleViewController final : public BaseViewController
{
    Q_OBJECT
public:
    RuleViewController();

    // Null until the page has arrived.
    platform::WebView *showWebView() const { return m_showWebView; }
    QJsonObject contentDict() const { return m_page.page(); }

    void loadData();

protected:
    void viewDidLoad() override;

private:
    void pageLoaded(const QJsonObject &page);

    QPointer<platform::WebView> m_showWebView;
    ServerPage m_page{this, &RuleViewController::pageLoaded};
};
