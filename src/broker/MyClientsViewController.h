#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/PagedList.h"
#include "ui/common/ScreenRequest.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSet>

// "客户列表": the users who registered through the broker, twenty a page, each with the button that
// invites a client with a bound card to become a broker too.
class MyClientsViewController final : public BaseViewController
{
    Q_OBJECT
public:
    MyClientsViewController();

    platform::TableView *showTableView();
    // The clients as the server sent them.
    QJsonArray clientDataArray() const { return m_list.rows(); }

    void requestData();
    // Page 1, replacing the rows.
    void getClientList();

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
    void rowsChanged();
    void invite(const QJsonObject &record);
    void invited(const QJsonObject &answer);
    // The invitation's answer was lost: the client's row on the server's list tells whether it took.
    QVariantMap truthPage() const;
    kit::LostAnswer::Verdict invitationVerdict(const QJsonObject &truth) const;
    void showAsTold(const QJsonObject &truth);

    QPointer<platform::TableView> m_showTableView;
    PagedList m_list{QStringLiteral("Cas"), QStringLiteral("GetClientList")};
    // Clients invited since page 1 last came: their rows say so until the server's own values replace them.
    QSet<QString> m_invitedUserIds;
    QString m_invitedUserId;
    // Clients as the server told them after such an invitation, until page 1 comes again.
    QHash<QString, QJsonObject> m_askedRecords;

    ScreenRequest m_invitation{this, QStringLiteral("Cas"), QStringLiteral("Invitation"),
                               &MyClientsViewController::invited};
    // While an invitation's outcome is not known, an "邀请" asks for it before anyone is invited again.
    kit::LostAnswer m_outcome{this};
};
