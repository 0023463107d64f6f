#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/PagedList.h"

#include <QJsonArray>
#include <QPointer>
#include <QStringList>

#include <QAbstractButton>

// The "理财" tab: every product of the platform, ten to a page, filtered by a category and ordered by a
// sort key picked from two drop-downs in a strip under the bar. A row or its card's button opens the
// product. Pull down to reload, pull up for the next page.
class FinancialViewController final : public BaseViewController
{
    Q_OBJECT
public:
    FinancialViewController();

    static constexpr int kStyleButtonTag = 10001;
    static constexpr int kSequenceButtonTag = 10002;
    static constexpr int kStyleRowTag = 12121212;
    static constexpr int kSequenceRowTag = 13131313;

    platform::TableView *productTableView() const { return m_productTableView; }
    // The products the table shows, in the server's order, all pages appended.
    QJsonArray dataArray() const;
    QString whichStyle() const { return m_whichStyle; }
    QString whichSequence() const { return m_whichSequence; }
    QWidget *styleView() const { return m_styleView; }
    QWidget *sequenceView() const { return m_sequenceView; }
    QAbstractButton *styleButton() const { return m_styleButton; }
    QAbstractButton *orderButton() const { return m_orderButton; }

    // Page 1 again with an empty list; the header's action, also used by the product detail.
    void pullDownRefresh();
    // The next page; the footer's action.
    void pullUpRefresh();
    void allStyleSelect(QAbstractButton *sender);
    void selectWhichStyleButton(QAbstractButton *sender);
    void selectWhichSequenceButton(QAbstractButton *sender);
    // Opens the product of a record (a row, or its card's button).
    void openProduct(const QJsonObject &record);

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initUI();
    QAbstractButton *stripButton(QWidget *strip, const QRectF &frame, int tag, const QString &title);
    QWidget *dropDown(const QRectF &frame, const QStringList &titles, int baseTag, int chosenTag, bool style);
    void closeStyleView();
    void closeSequenceView();
    bool closeDropDowns();
    void loadData();

    QStringList m_styleArray;
    QStringList m_sequenceArray;
    QPointer<QWidget> m_styleView;
    QPointer<QWidget> m_sequenceView;
    QPointer<QAbstractButton> m_styleButton;
    QPointer<QAbstractButton> m_orderButton;
    int m_styleTag = kStyleRowTag;
    int m_sequenceTag = kSequenceRowTag;
    QString m_styleString;
    QString m_sequenceString;
    QString m_whichStyle;
    QString m_whichSequence;
    QPointer<platform::TableView> m_productTableView;

    PagedList m_list{QStringLiteral("Goods"), QStringLiteral("GetGoodsList")};
};
