#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/EnsureView.h"
#include "ui/common/LostAnswer.h"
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
    ScreenRequest m_order{this, QStringLiteral("Order"), QStringLiteral("MakeOrder"),
                          &EnsureViewController::orderMade};
    // An order made moves no money: unpaid, it lapses by itself. No list shows an unpaid order, so a lost
    // answer is told at once, and the person may order again.
    kit::LostAnswer m_outcome{this};
};
