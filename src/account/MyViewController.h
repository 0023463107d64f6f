#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/ScreenRequest.h"
#include "ui/common/shareView.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QStringList>

class QImage;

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

    QString shareTitleStr() const { return m_shareTitleStr; }
    QString shareContentStr() const { return m_shareContentStr; }
    QString shareImg_urlStr() const { return m_shareImg_urlStr; }
    QString shareLinkStr() const { return m_shareLinkStr; }
    shareView *shareview() const { return m_shareview; }
    CustomButton *backImageView() const { return m_backImageView; }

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
    void shareLoaded(const QJsonObject &answer);
    void post(int choice, const QImage &picture);
    void shareFinished(int choice, int responseCode);
    QString rightTextFor(const platform::IndexPath &indexPath) const;
    void push(std::shared_ptr<platform::ViewController> screen, bool animated);

    ScreenRequest m_moneyDetail{this, QStringLiteral("Cas"), QStringLiteral("GetUserMoneyDetail"),
                                &MyViewController::moneyDetailLoaded};
    ScreenRequest m_getShare{this, QStringLiteral("Cas"), QStringLiteral("GetShare"),
                             &MyViewController::shareLoaded};

    QJsonObject m_dataMuDic;
    QStringList m_imageArrOne;
    QStringList m_titleArrOne;
    QStringList m_imageArrTwo;
    QStringList m_titleArrTwo;

    QPointer<QLabel> m_moneyLb;
    QPointer<QLabel> m_shouyiNumLB;
    QPointer<QLabel> m_blanceLBNumLB;
    QPointer<platform::TableView> m_showTableView;

    QString m_shareTitleStr;
    QString m_shareContentStr;
    QString m_shareImg_urlStr;
    QString m_shareLinkStr;
    QPointer<shareView> m_shareview;
    QPointer<CustomButton> m_backImageView;
};
