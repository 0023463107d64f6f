#pragma once

#include "platform/TableViewCell.h"

#include <QPointer>
#include <QString>

#include <QLabel>

// One part of the total assets: its caption on the left, its amount on the right. The texts are copied into
// the labels at every layout.
class AllMoneyTableViewCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit AllMoneyTableViewCell(const QString &reuseIdentifier);

    QString leftStr() const { return m_leftStr; }
    void setLeftStr(const QString &text);
    QString rightStr() const { return m_rightStr; }
    void setRightStr(const QString &text);

    QLabel *lefLB() const { return m_lefLB; }
    QLabel *rightLb() const { return m_rightLb; }

protected:
    void layoutSubviews() override;

private:
    void initWithBaseUI();

    QString m_leftStr;
    QString m_rightStr;
    QPointer<QWidget> m_backView;
    QPointer<QLabel> m_lefLB;
    QPointer<QLabel> m_rightLb;
};
