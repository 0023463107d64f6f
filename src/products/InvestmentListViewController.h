#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/PagedList.h"

#include <QJsonArray>
#include <QString>

class InvestmentCardCell;

// The user's orders as investment cards, ten to a page, pulled down to reload and up for the next page;
// a card opens its order's detail. "我的理财" and "历史投资" are this list with their own texts, server
// tag, card and back move.
class InvestmentListViewController : public BaseViewController
{
    Q_OBJECT
public:
    ~InvestmentListViewController() override;

    platform::TableView *managerTableview() const { return m_managerTableview; }
    // The orders loaded so far, in the order of the pages.
    QJsonArray dataArray() const { return m_list.rows(); }
    // The last page loaded, 0 before the first answer.
    int page() const { return m_list.page(); }

    // Page 1, replacing the cards once it is in.
    void loadData();
    void pullDownRefresh();
    // The page after the last one loaded; a page that failed is asked again.
    void pullUpRefresh();

    // The table's rows: one placeholder row while there is no order, else one card per order.
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &indexPath) override;

protected:
    struct Kind
    {
        QString title;
        QString rightTitle;
        // "1" current orders, "2" past orders.
        QString tag;
        QString emptyText;
    };

    explicit InvestmentListViewController(Kind kind);

    void viewDidLoad() override;
    virtual InvestmentCardCell *makeCard(const QString &reuseIdentifier) const = 0;

private:
    void setupBar();
    void setupTable();

    Kind m_kind;
    QPointer<platform::TableView> m_managerTableview;
    PagedList m_list{QStringLiteral("Order"), QStringLiteral("GetOrderList")};
};
