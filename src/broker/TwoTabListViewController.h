#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>

// Two paged server lists behind two tabs: a strip of tabs under the top bar, and below it a horizontally
// paging scroller with one table per list. Both tables show the one row array of the current list. Page 1
// of the current list loads on opening, on every tab tap (the current tab too) and whenever a swipe comes
// to rest; a pull-down asks page 1 again, a pull-up the next page, and on the last page only shows
// "没有更多数据了..." in that table's footer. An answer is applied only while its list is still the one it
// was asked for: after a tab tap, a swipe or a newer page 1 it just ends its refresh.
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
        // Whether every accepted answer takes its "data" as the paging state; otherwise a pull-down on the
        // first table and a pull-up on the second take it only along with an array of rows.
        bool pagingFromEveryAnswer = true;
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
    const QJsonArray &rows() const { return m_rows; }
    // The "data" of the last answer taken as the paging state; empty before.
    QJsonObject pagingState() const { return m_dict; }

    // Page 1 of the current list.
    void requestData();
    // Pops, then brings the tab bar back.
    void popVCAction(QObject *sender) override;

    static constexpr int kRowHeight = 150;
    static constexpr int kEmptyRowHeight = 44;

protected:
    void viewDidLoad() override;

    // Selects a list as a tap on its tab does (0 first, 1 second) and loads its page 1.
    void tabTapped(int list);
    // Told whenever a tab tap or a swipe makes a list current, before its page 1 is asked.
    virtual void listChanged(int list) { Q_UNUSED(list); }
    // The cell of a row; a reused one from the table or a new one.
    virtual platform::TableViewCell *rowCell(platform::TableView *tableView, const QJsonObject &record) = 0;

    int numberOfRowsInSection(platform::TableView *tableView, int section) final;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) final;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) final;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) final;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) final;

private:
    enum class Kind { Plain, PullDown, PullUp };

    void createUI();
    platform::TableView *makeTable(double left);
    void selectList(int list);
    void scrollViewDidEndDecelerating();
    void pullDown(platform::TableView *table);
    void pullUp(platform::TableView *table);
    void load(Kind kind, platform::TableView *table, int page);
    void answered(const QJsonObject &answer, Kind kind, platform::TableView *table, int page);
    void endRefresh(Kind kind, platform::TableView *table);
    bool isSuccess(const QJsonObject &answer) const;

    Config m_config;
    QPointer<QWidget> m_topView;
    QPointer<CustomButton> m_firstTab;
    QPointer<CustomButton> m_secondTab;
    QPointer<QLabel> m_lineLabel;
    QPointer<platform::ScrollView> m_showScrollView;
    QPointer<platform::TableView> m_showTableView;
    QPointer<platform::TableView> m_twoTableView;

    QString m_current = QStringLiteral("1");
    QJsonObject m_dict;
    QJsonArray m_rows;
    // Moves with every change of list and every page-1 request: answers asked before are dropped.
    quint64 m_generation = 0;
    // A next page is on its way: another pull-up waits for it.
    bool m_loadingMore = false;
};
