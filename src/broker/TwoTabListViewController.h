#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/PagedList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>

// Two paged server lists behind two tabs: a strip of tabs under the top bar, and below it a horizontally
// paging scroller with one table per list, each table over its own list's rows and pages. Page 1 of the
// current list loads on opening, on every tab tap (the current tab too) and whenever a swipe comes to rest;
// a pull-down asks page 1 again, a pull-up the next page, and on the last page only shows
// "没有更多数据了..." in that table's footer. Leaving a list drops the answer it was waiting for: only the
// list shown takes answers.
class TwoTabListViewController : public BaseViewController
{
    Q_OBJECT
public:
    struct Config
    {
        QString title;
        QString firstTab;
        QString secondTab;
        QString action;
        // The parameter that names the list: "1" for the first tab, "2" for the second.
        QString listKey;
        // Where the answer carries its code, and whether an answer without it counts as a success.
        QString statusKey = QStringLiteral("status");
        bool absentStatusIsSuccess = false;
        // The one row of an empty list.
        QString emptyText;
    };

    explicit TwoTabListViewController(Config config);
    ~TwoTabListViewController() override;

    QWidget *topView() const { return m_topView; }
    platform::ScrollView *showScrollView() const { return m_showScrollView; }
    platform::TableView *showTableView() const { return m_showTableView; }
    platform::TableView *twoTableView() const { return m_twoTableView; }
    CustomButton *firstTabButton() const { return m_firstTab; }
    CustomButton *secondTabButton() const { return m_secondTab; }
    QLabel *lineLabel() const { return m_lineLabel; }

    // "1" or "2": the list shown and asked for.
    QString currentList() const { return m_current; }
    // The rows of the list shown.
    QJsonArray rows() const;

    // Page 1 of the current list.
    void requestData();

    static constexpr int kRowHeight = 150;

protected:
    void viewDidLoad() override;

    // Selects a list as a tap on its tab does (0 first, 1 second) and loads its page 1.
    void tabTapped(int list);
    // The cell of a row; a reused one from the table or a new one.
    virtual platform::TableViewCell *rowCell(platform::TableView *tableView, const QJsonObject &record) = 0;

    int numberOfRowsInSection(platform::TableView *tableView, int section) final;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) final;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) final;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) final;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) final;

private:
    void createUI();
    platform::TableView *makeTable(double left);
    void setUpList(PagedList &list, const QString &listValue);
    void selectList(int list);
    void scrollViewDidEndDecelerating();
    PagedList &listOf(const platform::TableView *table);
    PagedList &currentPagedList();

    Config m_config;
    QPointer<QWidget> m_topView;
    QPointer<CustomButton> m_firstTab;
    QPointer<CustomButton> m_secondTab;
    QPointer<QLabel> m_lineLabel;
    QPointer<platform::ScrollView> m_showScrollView;
    QPointer<platform::TableView> m_showTableView;
    QPointer<platform::TableView> m_twoTableView;

    QString m_current = QStringLiteral("1");
    PagedList m_firstList;
    PagedList m_secondList;
};
