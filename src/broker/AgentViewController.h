#pragma once

#include "AgentOneCell.h"

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"
#include "ui/common/shareView.h"

#include <QJsonObject>
#include <QPointer>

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
    shareView *shareview() const { return m_shareview; }
    QJsonObject agentDataDict() const { return m_agentDataDict; }
    QString shareTitleStr() const { return m_shareTitleStr; }
    QString shareContentStr() const { return m_shareContentStr; }
    QString shareImg_urlStr() const { return m_shareImg_urlStr; }
    QString shareLinkStr() const { return m_shareLinkStr; }
    // True while the share panel is open.
    bool isShareOpen() const { return m_backImageView != nullptr; }
    // True while a post waits for its image.
    bool isPosting() const;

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

    // The share image is read for at most this long and this many bytes; the post then goes without it.
    static constexpr qint64 kShareImageTimeoutMs = 15000;
    static constexpr qint64 kShareImageMaxBytes = 5 * 1024 * 1024;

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
    void shareLoaded(const QJsonObject &answer);
    void openSharePanel();
    // The panel is open on the screen the user sees: only then does a post's answer act on it.
    bool isShareInFront() const;
    void post(const QString &platformName);
    void postWithImage(const QString &platformName, const QImage &image);

    QPointer<platform::TableView> m_showTableView;
    QPointer<QWidget> m_topView;
    QPointer<shareView> m_shareview;
    QPointer<QWidget> m_backImageView;
    QPointer<QLabel> m_priceKontLabel;
    QPointer<QLabel> m_priceNotKontLabel;
    quint64 m_imageTransfer = 0;
    QJsonObject m_agentDataDict;
    QString m_shareTitleStr;
    QString m_shareContentStr;
    QString m_shareImg_urlStr;
    QString m_shareLinkStr;

    ScreenRequest m_agentInfo{this, QStringLiteral("Cas"), QStringLiteral("GetAgentInfo"),
                              &AgentViewController::agentInfoLoaded};
    ScreenRequest m_share{this, QStringLiteral("Cas"), QStringLiteral("GetShare"),
                          &AgentViewController::shareLoaded};
};
