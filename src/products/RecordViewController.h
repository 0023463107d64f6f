#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"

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
    // The "data" of the last page that arrived: its "currentpage" and "totalpage" drive the paging.
    QJsonObject allIUpdataDic() const { return m_allIUpdataDic; }
    QJsonArray dataArray() const { return m_dataArray; }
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
    void requestPage(int page);
    void pageLoaded(const QJsonObject &answer);

    QStringList m_headerTitleArray;
    QJsonArray m_dataArray;
    QString m_goodStrId;
    QJsonObject m_allIUpdataDic;
    QPointer<platform::TableView> m_recordTable;
    // The page the request in flight asks for.
    int m_requestedPage = 0;

    ScreenRequest m_records{this, QStringLiteral("Goods"), QStringLiteral("BuyRecordReal"),
                            &RecordViewController::pageLoaded};
};
