#pragma once

#include "ui/common/BaseViewController.h"

#include "platform/WebView.h"

#include <QPointer>

// The product's description: the record's HTML text under the bar "产品详情". The text is read once, when the
// page loads.
class ProductDescriptionViewController final : public BaseViewController
{
    Q_OBJECT
public:
    ProductDescriptionViewController();

    QString descriptionString() const { return m_descriptionString; }
    void setDescriptionString(const QString &html) { m_descriptionString = html; }

    platform::WebView *webView() const { return m_webView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void createUI();

    QString m_descriptionString;
    QPointer<platform::WebView> m_webView;
};
