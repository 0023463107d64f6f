#pragma once

#include "ui/common/BaseViewController.h"

#include <QString>

// The electronic contract of one order ("电子合同"), opened from the order detail with the order number.
// Only its bar for now: the page itself arrives with the contract pages.
class AgentWebViewController final : public BaseViewController
{
    Q_OBJECT
public:
    AgentWebViewController();

    // The order number whose contract is shown.
    QString orderid() const { return m_orderid; }
    void setOrderid(const QString &orderid) { m_orderid = orderid; }

    // Pops this screen; the opener has no tab bar, so the bar stays where it is.
    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    QString m_orderid;
};
