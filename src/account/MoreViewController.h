#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/ServerPage.h"

#include <QJsonObject>
#include <QPointer>

// The "更多" list: five information pages and "退出登录".
class MoreViewController final : public BaseViewController
{
    Q_OBJECT
public:
    MoreViewController();
    ~MoreViewController() override;

    // data[0] of the last page answer.
    QJsonObject contentDict() const { return m_contentDict; }
    CustomButton *logoutButton() const { return m_logoutButton; }

    // Asks for a server page of the type ("2", "3" or "9") and opens it.
    void loadDatawithtype(int type);
    void ClicklogOut();

    // TableView data source and delegate.
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void getUI();
    void pageLoaded(const QJsonObject &page);

    QJsonObject m_contentDict;
    QPointer<platform::TableView> m_tableView;
    QPointer<CustomButton> m_logoutButton;
    // One page at a time: a second tap while one is on its way would open two pages.
    ServerPage m_page{this, &MoreViewController::pageLoaded};
};
