#pragma once

#include "ui/common/BaseViewController.h"

// The broker application. As the "经纪人" tab it has no back control and leaves the tab bar in place;
// opened from a product's detail (whereComes "1") it has a back control and hides the tab bar.
class applyAgentViewController final : public BaseViewController
{
    Q_OBJECT
public:
    applyAgentViewController();

    QString whereComes() const { return m_whereComes; }
    void setWhereComes(const QString &whereComes) { m_whereComes = whereComes; }
    QString fromDetailVC() const { return m_fromDetailVC; }
    void setFromDetailVC(const QString &fromDetailVC) { m_fromDetailVC = fromDetailVC; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString m_whereComes;
    QString m_fromDetailVC;
};
