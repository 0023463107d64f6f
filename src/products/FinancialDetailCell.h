#pragma once

#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPointer>

// A row of the product detail: a round icon, the row's title and a grey text on the right.
class FinancialDetailCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit FinancialDetailCell(const QString &reuseIdentifier);

    QLabel *leftImageView() const { return m_leftImageView; }
    QLabel *title() const { return m_title; }
    QLabel *detailTitle() const { return m_detailTitle; }

    void setContent(const QString &image, const QString &title, const QString &detail);

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_leftImageView;
    QPointer<QLabel> m_title;
    QPointer<QLabel> m_detailTitle;
};
