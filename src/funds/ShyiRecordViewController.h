#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/PagedList.h"

#include <QPointer>

#include <QLabel>

// "收益记录": the accumulated income large in a header, the income records below, page by page.
class ShyiRecordViewController final : public BaseViewController
{
    Q_OBJECT
public:
    ShyiRecordViewController();
    ~ShyiRecordViewController() override;

    QLabel *moneyLb() const { return m_moneyLb; }
    platform::TableView *showTableView() const { return m_showTableView; }
    const PagedList &records() const { return m_list; }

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

    QPointer<QLabel> m_moneyLb;
    QPointer<platform::TableView> m_showTableView;
    PagedList m_list{QStringLiteral("Cas"), QStringLiteral("GetEarnings")};
    // The total comes with the load on appearance only; a pull-down leaves the header alone.
    bool m_totalWanted = false;
};
