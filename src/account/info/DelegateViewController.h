#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"

#include <QPointer>

namespace platform {
class WebView;
}

// The loan agreement under the title its opener gives: the server gives the page's address when asked.
class DelegateViewController final : public BaseViewController
{
    Q_OBJECT
public:
    DelegateViewController();

    QString titleString() const { return m_titleString; }
    void setTitleString(const QString &title) { m_titleString = title; }

    platform::WebView *webView() const { return m_webView; }

protected:
    void viewDidLoad() override;
    // The tab bar leaves whenever the page comes on screen, also on a return to it.
    void viewWillAppear(bool animated) override;

private:
    void agreementLoaded(const QJsonObject &answer);

    ScreenRequest m_agreement{this, QStringLiteral("Cas"), QStringLiteral("Aggrement"),
                              &DelegateViewController::agreementLoaded};
    QString m_titleString;
    QPointer<platform::WebView> m_webView;
};
