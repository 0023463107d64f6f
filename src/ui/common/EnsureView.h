#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

// The order summary box: the product's name over its yield and settlement date (summary mode), or over the
// amount to pay (payment mode, `isFirst` false). The order confirmation and the payment verification both
// show it.
class EnsureView final : public QWidget
{
    Q_OBJECT
public:
    explicit EnsureView(const QRectF &frame, QWidget *parent = nullptr);

    QLabel *projectName() const { return m_projectName; }
    QLabel *profitLabel() const { return m_profitLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *payLabel() const { return m_payLabel; }

    bool isFirst() const { return m_isFirst; }
    void setIsFirst(bool isFirst);
    QString profitNumber() const { return m_profitNumber; }
    void setProfitNumber(const QString &value);
    QString dateNumber() const { return m_dateNumber; }
    void setDateNumber(const QString &value);
    QString payNumber() const { return m_payNumber; }
    void setPayNumber(const QString &value);

private:
    // Writes the mode's texts from the current values.
    void layoutTexts();

    QLabel *m_projectName = nullptr;
    QLabel *m_profitLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
    QLabel *m_payLabel = nullptr;
    bool m_isFirst = false;
    QString m_profitNumber;
    QString m_dateNumber;
    QString m_payNumber;
};
