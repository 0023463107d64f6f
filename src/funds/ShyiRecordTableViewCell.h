#pragma once

#include "platform/TableViewCell.h"

#include <QPointer>

class DataModel;
#include <QLabel>

// One income record: the product and its time on the left, the signed amount and its kind on the right.
class ShyiRecordTableViewCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit ShyiRecordTableViewCell(const QString &reuseIdentifier);

    void updateDataWith(const DataModel &model);

    QLabel *leftoneLB() const { return m_leftoneLB; }
    QLabel *leftTwoLB() const { return m_leftTwoLB; }
    QLabel *rightOneLb() const { return m_rightOneLb; }
    QLabel *rightTwoLb() const { return m_rightTwoLb; }

private:
    void initWithBaseUI();

    QPointer<QWidget> m_backView;
    QPointer<QLabel> m_leftoneLB;
    QPointer<QLabel> m_leftTwoLB;
    QPointer<QLabel> m_rightOneLb;
    QPointer<QLabel> m_rightTwoLb;
};
