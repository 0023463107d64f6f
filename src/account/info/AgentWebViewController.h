#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"

#include "platform/WebView.h"

#include <QPointer>

// The electronic contract of one order, "电子合同": the server gives the page's address when asked.
class AgentWebViewController final : public BaseViewController
{
    Q_OBJECT
public:
    AgentWebViewController();

    // The order number, sent as "order_no".
    QString orderid() const { return m_orderid; }
    void setOrderid(const QString &orderid) { m_orderid = orderid; }

    platform::WebView *webView() const { return m_webView; }

protected:
    void viewDidLoad() override;

private:
    void contractLoaded(const QJsonObject &answer);

    ScreenRequest m_contract{this, QStringLiteral("Cas"), QStringLiteral("ElectronicContract"),
                             &AgentWebViewController::contractLoaded};
    QString m_orderid;
    QPointer<platform::WebView> m_webView;
};
