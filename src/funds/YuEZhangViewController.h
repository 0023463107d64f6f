#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/PagedList.h"
#include "ui/common/ScreenRequest.h"

#include <QPointer>
#include <QString>

#include <QLabel>

// "账户余额": the balance large in a header, its statement below, page by page, and the ways to top up and
// to withdraw.
class YuEZhangViewController final : public BaseViewController
{
    Q_OBJECT
public:
    YuEZhangViewController();
    ~YuEZhangViewController() override;

    // The balance the opener last heard of; the screen asks the server itself and does not read it.
    QString accountYStr() const { return m_accountYStr; }
    void setAccountYStr(const QString &accountYStr) { m_accountYStr = accountYStr; }

    QLabel *moneyLb() const { return m_moneyLb; }
    platform::TableView *showTableView() const { return m_showTableView; }
    const PagedList &statement() const { return m_list; }

    // "充值" and "提现".
    void zhongzhiBtnClick();
    void tixianBtn();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void CreatUI();
    void creatTableView();
    void creatFootView();
    void balanceLoaded(const QJsonObject &answer);
    void loadBalance();

    QString m_accountYStr;
    // The balance shown is the last one asked for: it did not fail since.
    bool m_balanceLoaded = false;
    QPointer<QLabel> m_moneyLb;
    QPointer<platform::TableView> m_showTableView;
    ScreenRequest m_balance{this, QStringLiteral("Cas"), QStringLiteral("GetUserMoneyDetail"),
                            &YuEZhangViewController::balanceLoaded};
    PagedList m_list{QStringLiteral("Cas"), QStringLiteral("GetRecordLog")};
};
