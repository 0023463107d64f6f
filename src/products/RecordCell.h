#pragma once

#include "platform/TableViewCell.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>

// One buyer of a product: the masked phone, the amount and the day, in three equal columns.
class RecordCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit RecordCell(const QString &reuseIdentifier);

    QLabel *memberLabel() const { return m_memberLabel; }
    QLabel *moneyLabel() const { return m_moneyLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QJsonObject dict() const { return m_dict; }
    void setDict(const QJsonObject &record);

    // The day of an order time "yyyy-MM-dd HH:mm:ss" in the platform's time zone; a time that does not read
    // shows as it was sent.
    static QString dayOf(const QString &ctime);

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_memberLabel;
    QPointer<QLabel> m_moneyLabel;
    QPointer<QLabel> m_dateLabel;
    QJsonObject m_dict;
};
