#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/InvitationShare.h"
#include "ui/common/ScreenRequest.h"
#include "ui/common/shareView.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QStringList>

// The "我" tab: the account's three figures, a menu of the account's screens and the invitation sharing
// behind "邀请". The figures are asked for again each time the screen comes on screen.
class MyViewController final : public BaseViewController, public shareDelegate
{
    Q_OBJECT
public:
    MyViewController();
    ~MyViewController() override;

    // The "data" of the last figures answer; empty from each appearance until the answer arrives.
    QJsonObject dataMuDic() const { return m_dataMuDic; }

    QLabel *moneyLb() const { return m_moneyLb; }
    QLabel *shouyiNumLB() const { return m_shouyiNumLB; }
    QLabel *blanceLBNumLB() const { return m_blanceLBNumLB; }
    platform::TableView *showTableView() const { return m_showTableView; }

    QString shareTitleStr() const { return m_share.title(); }
    QString shareContentStr() const { return m_share.content(); }
    QString shareImg_urlStr() const { return m_share.pictureAddress(); }
    QString shareLinkStr() const { return m_share.link(); }
    shareView *shareview() const { return m_share.panel(); }
    // The dimming under the open panel; null while it is closed.
    QWidget *backImageView() const { return m_share.dimming(); }

    // "邀请": asks for the invitation, then opens the share panel.
    void rightBtnClick(QObject *sender) override;
    void shareButton(const QString &index) override;
    void imageClick();
    void imageDismiss();
    void tapTTClick();
    void yueTapClick();

    // The accumulated income as rich text: the whole yuan in 28 points, the point and decimals in 20.
    static QString incomeText(const QString &countIncome);

    // TableView data source and delegate.
    int numberOfSections(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void uiHUD();
    void creatUIHeard();
    void creatTableView();
    QWidget *tableHeardView();

    void moneyDetailLoaded(const QJsonObject &answer);
    // Asks for the figures; a tap that waits for them is given up when they do not come.
    void loadFigures();
    // "银行卡": the bound-card screen or the binding form, by the figures held.
    void openBankCard();
    QString rightTextFor(const platform::IndexPath &indexPath) const;
    void push(std::shared_ptr<platform::ViewController> screen, bool animated);
    void openMessages();

    ScreenRequest m_moneyDetail{this, QStringLiteral("Cas"), QStringLiteral("GetUserMoneyDetail"),
                                &MyViewController::moneyDetailLoaded};
    // The panel stands in its place at once, and the tab bar comes back at once.
    kit::InvitationShare m_share{this, this, kit::InvitationShare::Motion::AtOnce,
                                 [this] { openMessages(); }};

    QJsonObject m_dataMuDic;
    // "银行卡" was tapped before the figures were held: it opens its screen once they come.
    bool m_bankCardWaits = false;
    QStringList m_imageArrOne;
    QStringList m_titleArrOne;
    QStringList m_imageArrTwo;
    QStringList m_titleArrTwo;

    QPointer<QLabel> m_moneyLb;
    QPointer<QLabel> m_shouyiNumLB;
    QPointer<QLabel> m_blanceLBNumLB;
    QPointer<platform::TableView> m_showTableView;
};
