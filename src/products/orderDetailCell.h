#pragma once

#include "platform/TableViewCell.h"

#include <QPointer>

#include <QLabel>

// A row of the order detail: a caption on the left, the value in grey on the right, on white.
class orderDetailCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit orderDetailCell(const QString &reuseIdentifier = {});

    QWidget *backView() const { return m_backView; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QLabel *detailLabel() const { return m_detailLabel; }

    void layoutSubviews() override;

private:
    void initWithBaseUI();

    QPointer<QWidget> m_backView;
    QPointer<QLabel> m_contentLabel;
    QPointer<QLabel> m_detailLabel;
};
