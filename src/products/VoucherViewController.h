#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>

#include <array>
#include <memory>

// "代金劵": the user's vouchers in three tabs, unused, used and expired, over a paging area with one table
// per tab. A tap on a tab or a swipe that settles on its page selects it and asks the server again.
class VoucherViewController final : public BaseViewController
{
    Q_OBJECT
public:
    VoucherViewController();
    ~VoucherViewController() override;

    QWidget *topView();
    CustomButton *unusedButton() const { return m_tabs[0]; }
    CustomButton *hasBeenUsedButton() const { return m_tabs[1]; }
    CustomButton *outOfDateButton() const { return m_tabs[2]; }
    QLabel *lineLabel() const { return m_lineLabel; }
    platform::ScrollView *showScrollView();
    platform::TableView *showTableView() { return tableOf(0); }
    platform::TableView *twoTableView() { return tableOf(1); }
    platform::TableView *threeTableView() { return tableOf(2); }
    // The vouchers of a tab (0 unused, 1 used, 2 expired) from its last successful answer.
    QJsonArray vouchers(int tab) const;

    void createUI();
    // status: "1" unused, "2" used, "3" expired.
    void loadDatawithstatus(const QString &status);
    void unusedButtonClick();
    void hasBeenUsedButtonClick();
    void outOfDateButtonClick();
    void scrollViewDidEndDecelerating();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    platform::TableView *tableOf(int tab);
    int tabOf(const platform::TableView *tableView) const;
    void tabTapped(int tab);
    void colourTabs(int selected);
    QRectF lineFrame(int tab) const;
    void vouchersLoaded(int tab, const QJsonObject &answer);
    void vouchersNotLoaded(int tab);

    QPointer<QWidget> m_topView;
    std::array<QPointer<CustomButton>, 3> m_tabs;
    QPointer<QLabel> m_lineLabel;
    QPointer<platform::ScrollView> m_showScrollView;
    std::array<QPointer<platform::TableView>, 3> m_tables;
    // Each tab keeps the rows of its own status: an answer for one never shows under another.
    std::array<QJsonArray, 3> m_vouchers;
    // Over a tab's page while its vouchers did not load: a tap asks again.
    std::array<QPointer<CustomButton>, 3> m_reloadNotes;
    // One request per status, so that a tab asked while another tab's answer is on its way is asked too.
    std::array<std::unique_ptr<ScreenRequest>, 3> m_requests;
};
