#pragma once

#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPointer>
#include <QString>

// A row of the "我" menu: icon, title, a right-hand text whose colour the screen sets, and an arrow. The
// three texts are copied into the views on every layout pass.
class HomeMoneyTableViewCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit HomeMoneyTableViewCell(const QString &reuseIdentifier);

    QString cellImageStr() const { return m_cellImageStr; }
    void setCellImageStr(const QString &name);
    QString cellnameStr() const { return m_cellnameStr; }
    void setCellnameStr(const QString &name);
    QString cellleixingStr() const { return m_cellleixingStr; }
    void setCellleixingStr(const QString &text);

    QWidget *backView() const { return m_backView; }
    QLabel *leftImageView() const { return m_leftImageView; }
    QLabel *nameLb() const { return m_nameLb; }
    QLabel *showLb() const { return m_showLb; }
    QLabel *rightGoImageView() const { return m_rightGoImageView; }

    // The right-hand text's colour unless the screen sets another.
    static QColor defaultShowColor();

protected:
    void layoutSubviews() override;

private:
    void applyTexts();

    QString m_cellImageStr;
    QString m_cellnameStr;
    QString m_cellleixingStr;
    QPointer<QWidget> m_backView;
    QPointer<QLabel> m_leftImageView;
    QPointer<QLabel> m_nameLb;
    QPointer<QLabel> m_showLb;
    QPointer<QLabel> m_rightGoImageView;
};
