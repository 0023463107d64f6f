#pragma once

#include "platform/TableViewCell.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <QLabel>

// An investment card: one order on a white panel with its product name, amount, settlement date, expected
// earnings, yield and a status stamp in the top-right corner. The current and past lists each have their
// own card class; they differ only in the stamp a new card shows and the caption under the earnings.
class InvestmentCardCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    ~InvestmentCardCell() override;

    // Fills the card with one order; a status other than "1" to "4" leaves the stamp as it was.
    void getDataWithDict(const QJsonObject &dict);

    // The order status of the last order shown.
    QString status() const { return m_status; }
    void setStatus(const QString &status) { m_status = status; }
    // The name of the stamp image shown.
    QString statusImageName() const { return m_statusImageName; }

    QLabel *titleLable() const { return m_titleLable; }
    QLabel *menoryLable() const { return m_menoryLable; }
    QLabel *timeLable() const { return m_timeLable; }
    QLabel *earningLable() const { return m_earningLable; }
    QLabel *predictLable() const { return m_predictLable; }
    QLabel *yearEarningLable() const { return m_yearEarningLable; }
    QLabel *yearLable() const { return m_yearLable; }

protected:
    InvestmentCardCell(const QString &reuseIdentifier, const QString &firstStamp, const QString &predictText);

    void layoutSubviews() override;

private:
    void initWithBaseUI(const QString &predictText);
    void setStatusImage(const QString &name);

    QString m_status;
    QString m_statusImageName;
    QPointer<QWidget> m_backView;
    QPointer<QLabel> m_backImageView;
    QPointer<QLabel> m_statusImageView;
    QPointer<QLabel> m_titleLable;
    QPointer<QLabel> m_menoryLable;
    QPointer<QLabel> m_timeLable;
    QPointer<QWidget> m_lineView;
    QPointer<QWidget> m_shulineView;
    QPointer<QLabel> m_earningLable;
    QPointer<QLabel> m_predictLable;
    QPointer<QLabel> m_yearEarningLable;
    QPointer<QLabel> m_yearLable;
};
