#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/PagedList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>

// "投资记录": who invested in one product and how much, twenty to a page under a fixed column header.
// Pulling down reloads the first page, pulling up loads the next one until the last.
class RecordViewController final : public BaseViewController
{
    Q_OBJECT
public:
    RecordViewController();

    QString goodStrId() const { return m_goodStrId; }
    void setGoodStrId(const QString &id) { m_goodStrId = id; }
    QJsonArray dataArray() const { return m_list.rows(); }
    platform::TableView *recordTable() const { return m_recordTable; }

    // The first page again (pull-down).
    void reload();
    // The page after the last one that arrived, unless that was the last (pull-up).
    void loadNextPage();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(platform::TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initUI();

    QStringList m_headerTitleArray;
    QString m_goodStrId;
    QPointer<platform::TableView> m_recordTable;
    PagedList m_list{QStringLiteral("Goods"), QStringLiteral("BuyRecordReal")};
};
