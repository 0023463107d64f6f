#pragma once

#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPointer>

// A row of the broker home that opens a list: icon, text and an optional line under it.
class agentTwoCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit agentTwoCell(const QString &reuseIdentifier);

    QLabel *leftImageView() const { return m_leftImageView; }
    QLabel *wordLabel() const { return m_wordLabel; }
    QLabel *lineLabel() const { return m_lineLabel; }

private:
    void createUI();

    QPointer<QLabel> m_leftImageView;
    QPointer<QLabel> m_wordLabel;
    QPointer<QLabel> m_lineLabel;
};
