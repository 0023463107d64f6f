#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"
#include "ui/common/ServerPage.h"

#include "platform/AlertView.h"

#include "ui/common/CustomButton.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>

// The broker application: the programme's picture and one button whose title tells the review state
// (join, applied and waiting, failed, not passed, passed). The button leads to the agreement, to the
// business-card certification, or first to the card binding when no card is bound. The review runs on the
// server; the screen asks for its state when it loads and again when a card was uploaded ("刷新文字").
//
// As the "经纪人" tab it has no back control and leaves the tab bar in place; opened from a product's
// detail (whereComes "1") it has a back control and hides the tab bar.
class applyAgentViewController final : public BaseViewController, public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    applyAgentViewController();
    ~applyAgentViewController() override;

    QString whereComes() const { return m_whereComes; }
    void setWhereComes(const QString &whereComes) { m_whereComes = whereComes; }
    QString fromDetailVC() const { return m_fromDetailVC; }
    void setFromDetailVC(const QString &fromDetailVC) { m_fromDetailVC = fromDetailVC; }

    // The page record of type 5; empty until it has arrived.
    QJsonObject contentDict() const { return m_contentDict; }
    // The review state as the server sent it, as text.
    QString statusStr() const { return m_statusStr; }
    QLabel *bgImageView() const { return m_bgImageView; }
    // Null until a review state other than 0 has arrived with the first load.
    CustomButton *joinButton() const { return m_joinButton; }

    void loadData();
    void createUI();
    // "刷新文字": the review state again.
    void shuxinUI();
    void joinButtonClick();

    // AlertViewDelegate
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void agreementLoaded(const QJsonObject &page);
    // The page again, for its card state only.
    void cardStateLoaded(const QJsonObject &page);
    void reviewStateLoaded(const QJsonObject &answer);
    void reviewStateRefreshed(const QJsonObject &answer);
    void showRefreshedState(const QJsonValue &state);
    CustomButton *makeJoinButton();
    // The note that the page (or, with the page there, the review state) did not load.
    void showReloadNote(bool pageMissing);
    // Asks again for what did not load.
    void reload();
    void pushScreen(std::shared_ptr<platform::ViewController> screen);

    QString m_whereComes;
    QString m_fromDetailVC;
    QJsonObject m_contentDict;
    QString m_statusStr;
    QPointer<QLabel> m_bgImageView;
    QPointer<CustomButton> m_joinButton;
    QPointer<CustomButton> m_reloadNote;
    std::shared_ptr<platform::AlertView> m_showAlertView;
    bool m_observesRefresh = false;

    ServerPage m_agreement{this, &applyAgentViewController::agreementLoaded};
    ServerPage m_cardState{this, &applyAgentViewController::cardStateLoaded};
    ScreenRequest m_reviewState{this, QStringLiteral("Cas"), QStringLiteral("ConfirmEcoman"),
                                &applyAgentViewController::reviewStateLoaded};
    ScreenRequest m_reviewRefresh{this, QStringLiteral("Cas"), QStringLiteral("ConfirmEcoman"),
                                  &applyAgentViewController::reviewStateRefreshed};
};
