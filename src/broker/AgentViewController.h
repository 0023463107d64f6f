#pragma once

#include "AgentOneCell.h"

#include "ui/common/BaseViewController.h"
#include "ui/common/InvitationShare.h"
#include "ui/common/ScreenRequest.h"
#include "ui/common/shareView.h"

#include <QJsonObject>
#include <QPointer>

class CustomButton;

class QLabel;

// The broker home, the "经纪人" tab of an approved broker: the settled and pending commission in a blue
// header, the withdrawal and the share in the first row, then the commission lists, the client trades and
// the client list. The figures load once per instance.
class AgentViewController final : public BaseViewController, public agentOneCellDelegate, public shareDelegate
{
    Q_OBJECT
public:
    AgentViewController();
    ~AgentViewController() override;

    platform::TableView *showTableView();
    // The commission header; null until a commission answer arrived.
    QWidget *topView() const { return m_topView; }
    shareView *shareview() const { return m_share.panel(); }
    QJsonObject agentDataDict() const { return m_agentDataDict; }
    QString shareTitleStr() const { return m_share.title(); }
    QString shareContentStr() const { return m_share.content(); }
    QString shareImg_urlStr() const { return m_share.pictureAddress(); }
    QString shareLinkStr() const { return m_share.link(); }
    // True while the share panel is open.
    bool isShareOpen() const { return m_share.isOpen(); }
    // True while a post waits for its image.
    bool isPosting() const { return m_share.isPosting(); }

    void requestData();
    void getAgentInfo();

    // agentOneCellDelegate
    void agent() override;
    void agentShare() override;
    // shareDelegate
    void shareButton(const QString &index) override;

    void imageClick();
    void imageDismiss();
    void rightBtnClick(QObject *sender) override;

protected:
    void viewDidLoad() override;

    int numberOfSections(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(platform::TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &indexPath) override;

private:
    void createUI();
    QWidget *buildTopView();
    void agentInfoLoaded(const QJsonObject &answer);
    void openMessages();

    QPointer<platform::TableView> m_showTableView;
    QPointer<QWidget> m_topView;
    QPointer<QLabel> m_priceKontLabel;
    QPointer<QLabel> m_priceNotKontLabel;
    QJsonObject m_agentDataDict;

    // In the header's place while the figures have not loaded.
    QPointer<CustomButton> m_reloadNote;
    ScreenRequest m_agentInfo{this, QStringLiteral("Cas"), QStringLiteral("GetAgentInfo"),
                              &AgentViewController::agentInfoLoaded};
    // The panel and the dimming slide in and out, the tab bar with them.
    kit::InvitationShare m_share{this, this, kit::InvitationShare::Motion::Slide, [this] { openMessages(); }};
};
