#pragma once

#include "BannerView.h"
#include "PCCircle.h"

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"

#include "platform/ScrollView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QStringList>

// The home tab "首页", the first screen a user sees: the advert banner, the featured product on its gauge
// with "立即购买", and a note on the safety of funds; its bar carries the message button with the red
// unread mark. It loads its three pieces without the indicator, once per home screen; only a featured
// product that cannot be reached is told.
class HomeViewController final : public BaseViewController, public BannerTouchDelegate
{
    Q_OBJECT
public:
    HomeViewController();

    QJsonArray banDataArray() const { return m_banDataArray; }
    QStringList banImageArray() const { return m_banImageArray; }
    BannerView *bannerView() const { return m_bannerView; }
    // The featured product as the server sent it.
    QJsonObject dataDic() const { return m_dataDic; }
    PCCircle *circle() const { return m_circle; }
    platform::ScrollView *mainScrollView() const { return m_mainScrollView; }
    QLabel *pointView() const { return m_pointView; }

    void rightBtnClick(QObject *sender) override;
    void bannerImageTouch(int index) override;
    void buyClick();
    // Asks again for the unread mark; the message list calls it when it closes.
    void UpdataPoint();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setUI();
    void setupScrollView();
    void setupGauge();
    void setupBuyButton();
    void setupSafetyNote();
    void setupPointView();
    void openMessages();

    void advertLoaded(const QJsonObject &answer);
    void hotGoodsLoaded(const QJsonObject &answer);
    void newNewsLoaded(const QJsonObject &answer);
    // The featured product has come: "立即购买" has a product to open.
    bool hasFeaturedProduct() const;

    QPointer<PCCircle> m_circle;
    QPointer<platform::ScrollView> m_mainScrollView;
    QPointer<QLabel> m_pointView;
    QPointer<QWidget> m_buyButton;
    QPointer<BannerView> m_bannerView;
    QStringList m_banImageArray;
    QJsonArray m_banDataArray;
    QJsonObject m_dataDic;
    // "立即购买" was tapped before the featured product came: it opens the product once it does.
    bool m_buyWaits = false;

    ScreenRequest m_advert{this, QStringLiteral("Advert"), QStringLiteral("GetContent"),
                           &HomeViewController::advertLoaded};
    ScreenRequest m_hotGoods{this, QStringLiteral("Goods"), QStringLiteral("GetHotGoods"),
                             &HomeViewController::hotGoodsLoaded};
    ScreenRequest m_newNews{this, QStringLiteral("Cas"), QStringLiteral("GetNewNews"),
                            &HomeViewController::newNewsLoaded};
};
