/*
 * Declares the total-assets screen. It serves as its own table data source through the overridden
 * row, height and cell methods. It owns the request whose answer fills its amounts.
 */
#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"

#include <QPointer>
#include <QStringList>

#include <QLabel>

// "总资产": the total assets large in a header and, below, the principal still to come, the available
// balance and the frozen funds.
class AllMoneyViewController final : public BaseViewController
{
    Q_OBJECT
public:
    AllMoneyViewController();

    QLabel *moneyLb() const { return m_moneyLb; }
    platform::TableView *showTableView() const { return m_showTableView; }
    // Returns a copy. The list is empty from each appearance until the answer arrives.
    QStringList dataMuArr() const { return m_dataMuArr; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void CreatUI();
    void creatTableView();
    void assetsLoaded(const QJsonObject &answer);

    QPointer<QLabel> m_moneyLb;
    QPointer<platform::TableView> m_showTableView;
    // Filled in viewDidLoad; its size is the number of rows.
    QStringList m_leftLBArr;
    QStringList m_dataMuArr;
    // Built with the screen, and its answers go to assetsLoaded.
    ScreenRequest m_assets{this, QStringLiteral("Cas"), QStringLiteral("GetMytotalassets"),
                           &AllMoneyViewController::assetsLoaded};
};
