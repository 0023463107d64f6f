#pragma once

#include "platform/TableViewCell.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>

// One client trade: product, client, amount, settlement date and order time on a white card, with a
// corner tag for the list it belongs to.
class clientsDealingCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit clientsDealingCell(const QString &reuseIdentifier);

    // The settled list's tag "clientBq01" when true, the accruing list's "clientBq" when false.
    bool isImage() const { return m_isImage; }
    void setIsImage(bool isImage);
    QJsonObject clientCellDataDict() const { return m_clientCellDataDict; }
    // Fills every line from the record; a blank or missing field leaves its line's prefix alone.
    void setClientCellDataDict(const QJsonObject &record);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *amountLabel() const { return m_amountLabel; }
    QLabel *hierarchyLabel() const { return m_hierarchyLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *clientImageView() const { return m_clientImageView; }

private:
    void createUI();

    bool m_isImage = false;
    QJsonObject m_clientCellDataDict;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_amountLabel;
    QPointer<QLabel> m_hierarchyLabel;
    QPointer<QLabel> m_dateLabel;
    QPointer<QLabel> m_clientImageView;
};
