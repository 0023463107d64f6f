#pragma once

#include "platform/TableViewCell.h"

#include <QJsonObject>
#include <QPointer>

#include <QLabel>

// A voucher as a ticket: its value, the end of its validity and the smallest investment it serves.
class VoucherCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit VoucherCell(const QString &reuseIdentifier = {});

    void getDetailwithDict(const QJsonObject &dict);

    QLabel *moneyLabel() const { return m_moneyLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *amountLabel() const { return m_amountLabel; }

private:
    void createUI();

    QPointer<QLabel> m_moneyLabel;
    QPointer<QLabel> m_dateLabel;
    QPointer<QLabel> m_amountLabel;
};
