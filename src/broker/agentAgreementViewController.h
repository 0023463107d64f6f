#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ServerPage.h"

#include "platform/AlertView.h"
#include "platform/WebView.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <memory>

// "经纪人协议": the broker agreement that the server supplies, accepted with the bar's "同意" before the
// business card is certified. Reached from the application (review state 1) and from the binding result
// after a card was bound on the application's road.
class agentAgreementViewController final : public BaseViewController, public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    agentAgreementViewController();

    QString fromDetailVC() const { return m_fromDetailVC; }
    void setFromDetailVC(const QString &fromDetailVC) { m_fromDetailVC = fromDetailVC; }

    // Null until the page has arrived.
    platform::WebView *showWebView() const { return m_showWebView; }
    QJsonObject contentDict() const { return m_page.page(); }

    void loadData();
    // "同意": asks once more before the certification.
    void rightBtnClick(QObject *sender) override;
    void addEcoman();

    // AlertViewDelegate
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;

private:
    void pageLoaded(const QJsonObject &page);

    QString m_fromDetailVC;
    std::shared_ptr<platform::AlertView> m_showAlertView;
    QPointer<platform::WebView> m_showWebView;
    ServerPage m_page{this, &agentAgreementViewController::pageLoaded};
};
