/*
 * Declares the bank choice row. It keeps its two texts and pushes them into its own labels on each
 * layout. The label getters hand out QPointer-held labels, so they return null once a label is
 * gone.
 */
#pragma once

#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPointer>

// A row of the bank choice: the bank's name, its payment limits and an arrow.
class BangdingBankTableViewCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    // Rows made without an identifier share the reuse identifier "cell".
    explicit BangdingBankTableViewCell(const QString &reuseIdentifier = QStringLiteral("cell"));

    QString cellnameStr() const { return m_cellnameStr; }
    void setCellnameStr(const QString &name);
    QString cellMoneyStr() const { return m_cellMoneyStr; }
    void setCellMoneyStr(const QString &quota);

    QLabel *nameLb() const { return m_nameLb; }
    QLabel *miaoshuLb() const { return m_miaoshuLb; }

    void layoutSubviews() override;

private:
    void initWithBaseUI();
    void placeQuota();

    QString m_cellnameStr;
    QString m_cellMoneyStr;
    QPointer<QWidget> m_backView;
    QPointer<QLabel> m_nameLb;
    QPointer<QLabel> m_miaoshuLb;
    QPointer<QLabel> m_rightGoImageView;
};
