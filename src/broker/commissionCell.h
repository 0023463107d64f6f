#pragma once

#include "platform/TableViewCell.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>

// One commission: product, client, level, amount and order time on a white card, the expected commission
// and its ratio in a round badge.
class commissionCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit commissionCell(const QString &reuseIdentifier);

    QJsonObject commissonCellDict() const { return m_commissonCellDict; }
    // Fills every line from the record; a blank or missing field leaves its line's prefix alone.
    void setCommissonCellDict(const QJsonObject &record);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *hierarchyLabel() const { return m_hierarchyLabel; }
    QLabel *amountLabel() const { return m_amountLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *pushMoneyLabel() const { return m_pushMoneyLabel; }
    QLabel *percentageLabel() const { return m_percentageLabel; }

private:
    void createUI();

    QJsonObject m_commissonCellDict;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_hierarchyLabel;
    QPointer<QLabel> m_amountLabel;
    QPointer<QLabel> m_dateLabel;
    QPointer<QLabel> m_pushMoneyLabel;
    QPointer<QLabel> m_percentageLabel;
};
