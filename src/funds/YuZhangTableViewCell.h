#pragma once

#include "platform/TableViewCell.h"

#include <QPointer>

class DataModel;
#include <QLabel>

// One movement of the balance statement: kind and time on the left, the signed amount in the centre, the
// balance after it on the right.
class YuZhangTableViewCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit YuZhangTableViewCell(const QString &reuseIdentifier);

    void reloadDataWith(const DataModel &model);

    QLabel *lefQLB() const { return m_lefQLB; }
    QLabel *lefWLB() const { return m_lefWLB; }
    QLabel *centerLb() const { return m_centerLb; }
    QLabel *rightLb() const { return m_rightLb; }

private:
    void initWithBaseUI();
    void placeFigures();

    QPointer<QWidget> m_backView;
    QPointer<QLabel> m_lefQLB;
    QPointer<QLabel> m_lefWLB;
    QPointer<QLabel> m_centerLb;
    QPointer<QLabel> m_rightLb;
};
