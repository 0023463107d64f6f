#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

// "客户列表": the users who registered through the broker, twenty a page, each with the button that
// invites a client with a bound card to become a broker too.
class MyClientsViewController final : public BaseViewController
{
    Q_OBJECT
public:
    MyClientsViewController();

    platform::TableView *showTableView();
    const QJsonArray &clientDataArray() const { return m_clientDataArray; }
    QJsonObject allDic() const { return m_allDic; }

    void requestData();
    // Page 1, replacing the rows.
    void getClientList();
    // Pops, then brings the tab bar back.
    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(platform::TableView *tableView, int section) override;

private:
    void createUI();
    void pullDown();
    void pullUp();
    void firstPageLoaded(const QJsonObject &answer);
    void nextPageLoaded(const QJsonObject &answer);
    void invite(const QJsonObject &record);
    void invited(const QJsonObject &answer);

    QPointer<platform::TableView> m_showTableView;
    QJsonArray m_clientDataArray;
    QJsonObject m_allDic;
    // Moves with every page-1 request: a next page asked before one is dropped.
    quint64 m_generation = 0;
    quint64 m_nextPageGeneration = 0;
    QString m_invitedUserId;

    ScreenRequest m_firstPage{this, QStringLiteral("Cas"), QStringLiteral("GetClientList"),
                              &MyClientsViewController::firstPageLoaded};
    ScreenRequest m_nextPage{this, QStringLiteral("Cas"), QStringLiteral("GetClientList"),
                             &MyClientsViewController::nextPageLoaded};
    ScreenRequest m_invitation{this, QStringLiteral("Cas"), QStringLiteral("Invitation"),
                               &MyClientsViewController::invited};
};
