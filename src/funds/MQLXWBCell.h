#pragma once

#include "platform/TableViewCell.h"

#include <QJsonObject>
#include <QPointer>

#include <QLabel>

// One bound card of "我的银行卡": the card picture with its bank, the last digits of its number and its
// payment limits, the limit values enlarged.
class MQLXWBCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit MQLXWBCell(const QString &reuseIdentifier);

    QJsonObject cellDatadict() const { return m_cellDatadict; }
    void setCellDatadict(const QJsonObject &card);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *numberLabel() const { return m_numberLabel; }
    QLabel *priceLabel() const { return m_priceLabel; }

    // The limit text of a card with the inserted values marked: the plain text and, per value, its
    // (start, length).
    struct Limits
    {
        QString text;
        QList<QPair<int, int>> ranges;
    };
    static Limits limitsOf(const QJsonObject &card);

private:
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_numberLabel;
    QPointer<QLabel> m_priceLabel;
    QJsonObject m_cellDatadict;
};
