#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

// "订单详情": one order of the user, with its product name and status tag, ten rows, and the links to its
// electronic contract and its product. The rows appear once the server has answered.
class OrderDetailViewController final : public BaseViewController
{
    Q_OBJECT
public:
    OrderDetailViewController();
    ~OrderDetailViewController() override;

    // The order to show, set by the opener before the push.
    QString order_idStr() const { return m_order_idStr; }
    void setOrder_idStr(const QString &orderId) { m_order_idStr = orderId; }
    // The order as the server gave it; empty until then.
    QJsonObject dataDict() const { return m_dataDict; }
    platform::TableView *tableview() const { return m_tableview; }
    // The status tag in the header; null while there is none.
    CustomButton *statusTag() const { return m_statusTag; }

    void loadData();
    void createTableview();
    void electClick();
    void detailClick();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(platform::TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;

private:
    QWidget *makeHeader();
    void makeBottomBar();
    void detailLoaded(const QJsonObject &answer);

    QString m_order_idStr;
    QJsonObject m_dataDict;
    QPointer<platform::TableView> m_tableview;
    QPointer<CustomButton> m_statusTag;
    ScreenRequest m_detail{this, QStringLiteral("Order"), QStringLiteral("GetOrderDetail"),
                           &OrderDetailViewController::detailLoaded};
};
