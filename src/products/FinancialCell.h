#pragma once

#include "platform/TableViewCell.h"
#include "ui/common/CustomButton.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>

#include <memory>

class FinancialViewController;

// One product of the list on a white card: name and comment, a status button, the sold-share bar, and the
// yield, the term and the minimum side by side. The button opens the product as a tap on the row does.
class FinancialCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit FinancialCell(const QString &reuseIdentifier);

    QJsonObject dataDictionary() const { return m_dataDictionary; }
    void setDataDictionary(const QJsonObject &record);
    std::weak_ptr<FinancialViewController> targat() const { return m_targat; }
    void setTargat(std::weak_ptr<FinancialViewController> list) { m_targat = std::move(list); }

    QWidget *backView() const { return m_backView; }
    QLabel *financialTitle() const { return m_financialTitle; }
    QLabel *financialDescription() const { return m_financialDescription; }
    CustomButton *financialButton() const { return m_financialButton; }
    QWidget *financialBottomView() const { return m_financialBottomView; }
    QWidget *financialUpView() const { return m_financialUpView; }
    QLabel *financialPrecent() const { return m_financialPrecent; }
    QLabel *financialDay() const { return m_financialDay; }
    QLabel *financialMoney() const { return m_financialMoney; }

    void investButtonClick();

protected:
    void layoutSubviews() override;

private:
    void initUI();
    void showFigures();

    QPointer<QWidget> m_backView;
    QPointer<QLabel> m_financialTitle;
    QPointer<QLabel> m_financialDescription;
    QPointer<CustomButton> m_financialButton;
    QPointer<QWidget> m_financialBottomView;
    QPointer<QWidget> m_financialUpView;
    QPointer<QLabel> m_financialPrecent;
    QPointer<QLabel> m_financialDay;
    QPointer<QLabel> m_financialMoney;
    QPointer<QLabel> m_financialPrecentLabel;
    QPointer<QLabel> m_financialDayLabel;
    QPointer<QLabel> m_financialMoneyLabel;
    QPointer<QWidget> m_financialLeftLine;
    QPointer<QWidget> m_financialRightLine;
    std::weak_ptr<FinancialViewController> m_targat;
    QJsonObject m_dataDictionary;
};
