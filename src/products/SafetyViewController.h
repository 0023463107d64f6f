#pragma once

#include "ui/common/BaseViewController.h"

#include "platform/WebView.h"

#include <QPointer>

// The product's safety page: the record's HTML text under the bar "安全保障". The text is read once, when the
// page loads.
class SafetyViewController final : public BaseViewController
{
    Q_OBJECT
public:
    SafetyViewController();

    QString safetyString() const { return m_safetyString; }
    void setSafetyString(const QString &html) { m_safetyString = html; }

    platform::WebView *webView() const { return m_webView; }

protected:
    void viewDidLoad() override;

private:
    void createUI();

    QString m_safetyString;
    QPointer<platform::WebView> m_webView;
};
