#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonArray>
#include <QPointer>

// "我的银行卡": the cards bound to the account, their limits, and the customer-service number to change one.
class MQLXWBViewController final : public BaseViewController
{
    Q_OBJECT
public:
    MQLXWBViewController();

    // Opened from a pushed screen (the settings list): back leaves the tab bar out of sight.
    bool isBack() const { return m_isBack; }
    void setIsBack(bool isBack)
    {
        m_isBack = isBack;
        setBackStyle(isBack ? Back::KeepTabBarHidden : Back::ShowTabBar);
    }

    platform::TableView *showTableView() const { return m_showTableView; }
    QJsonArray MQLXWBDataArray() const { return m_MQLXWBDataArray; }

    // The number under the list: dials the customer service.
    void showButtonClick();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void createUI();
    QWidget *makeFooter(double width);
    void requestData();
    void myBankcard();
    void cardsLoaded(const QJsonObject &answer);
    void cardsNotLoaded();

    bool m_isBack = false;
    QPointer<platform::TableView> m_showTableView;
    QJsonArray m_MQLXWBDataArray;
    ScreenRequest m_cards{this, QStringLiteral("Cas"), QStringLiteral("MyBankcard"),
                          &MQLXWBViewController::cardsLoaded};
};
