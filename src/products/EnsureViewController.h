#pragma once

#include "core/util/ListSnapshot.h"
#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/EnsureView.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// "确认投资": the step between the product detail and the payment. It shows the product's summary, takes
// the amount, offers the user's first usable voucher, checks both against the product, creates the order
// and hands the server's order to the payment verification.
class EnsureViewController final : public BaseViewController
{
    Q_OBJECT
public:
    EnsureViewController();

    // The product record of the detail.
    QJsonObject dataDict() const { return m_dataDict; }
    void setDataDict(const QJsonObject &record) { m_dataDict = record; }
    // The product kind as the detail received it: a new-user product ("1") never takes a voucher.
    QString judgeString() const { return m_judgeString; }
    void setJudgeString(const QString &value) { m_judgeString = value; }

    bool isHave() const { return m_isHave; }
    // The first voucher of the answer; empty when there was none.
    QJsonObject voucher() const { return m_voucher; }

    EnsureView *ensureView() const { return m_ensureView; }
    QLineEdit *inputMoney() const { return m_inputMoney; }
    CustomButton *selectButton() const { return m_selectButton; }

    void loadData();
    void initUI();
    // The voucher check box: each touch flips it.
    void selectOrNot();
    // "确定订单".
    void goToPay();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void vouchersLoaded(const QJsonObject &answer);
    // The voucher line as the last answer leaves it: shown with a usable voucher, else hidden.
    void showVoucherLine();
    void orderMade(const QJsonObject &answer);
    // The current investments before the order, then the order.
    void ordersBeforeLoaded(const QJsonObject &answer);
    void placeOrder();
    // The order's answer was lost: the order, if made, is looked for where the server lists it.
    void orderUnknown();
    void askOrderTruth();
    void orderTruthLoaded(const QJsonObject &answer);
    void orderStillUnknown();
    bool voucherTicked() const;
    QVariantMap orderFields(const QString &buyMoney) const;

    QJsonObject m_dataDict;
    QString m_judgeString;
    bool m_isHave = false;
    QJsonObject m_voucher;

    QPointer<EnsureView> m_ensureView;
    QPointer<QLineEdit> m_inputMoney;
    QPointer<CustomButton> m_selectButton;
    QPointer<QLabel> m_voucherLabel;
    // In the screen's place while the vouchers have not loaded.
    QPointer<CustomButton> m_reloadNote;

    ScreenRequest m_vouchers{this, QStringLiteral("Cas"), QStringLiteral("GetJudgeVoucher"),
                             &EnsureViewController::vouchersLoaded};
    // An order whose answer was lost: until it is found, "确定订单" looks for it rather than ordering
    // again. Its fields, and the current investments before it.
    bool m_orderUnknown = false;
    QVariantMap m_placing;
    ListSnapshot m_ordersBefore{QStringLiteral("order_no")};
    ScreenRequest m_ordersBeforeQuery{this, QStringLiteral("Order"), QStringLiteral("GetOrderList"),
                                      &EnsureViewController::ordersBeforeLoaded};
    ScreenRequest m_orderTruth{this, QStringLiteral("Order"), QStringLiteral("GetOrderList"),
                               &EnsureViewController::orderTruthLoaded};
    ScreenRequest m_order{this, QStringLiteral("Order"), QStringLiteral("MakeOrder"),
                          &EnsureViewController::orderMade};
};
