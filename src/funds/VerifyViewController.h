#pragma once

#include "ui/common/BaseViewController.h"

#include <QJsonObject>

// "支付验证": pays an order from the balance or by the bound card.
class VerifyViewController final : public BaseViewController
{
    Q_OBJECT
public:
    VerifyViewController();

    // The order to pay, as the order's creation answered it.
    QJsonObject dataDictionary() const { return m_dataDictionary; }
    void setDataDictionary(const QJsonObject &order) { m_dataDictionary = order; }

protected:
    void viewDidLoad() override;

private:
    QJsonObject m_dataDictionary;
};
