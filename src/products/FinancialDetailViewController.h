#pragma once

#include "ui/common/BaseViewController.h"

#include <QString>

// One product under a bar titled with its name. Only what its openers hand over for now: the header, rows
// and buying bar arrive with the product detail.
class FinancialDetailViewController final : public BaseViewController
{
    Q_OBJECT
public:
    FinancialDetailViewController();

    // The product's kind ("goods_pattern").
    QString judgeString() const { return m_judgeString; }
    void setJudgeString(const QString &value) { m_judgeString = value; }
    QString goodsID() const { return m_goodsID; }
    void setGoodsID(const QString &value) { m_goodsID = value; }
    QString goodsStatus() const { return m_goodsStatus; }
    void setGoodsStatus(const QString &value) { m_goodsStatus = value; }
    QString goodsname() const { return m_goodsname; }
    void setGoodsname(const QString &value) { m_goodsname = value; }

    // Pops this screen without bringing the tab bar back: every opener is a screen without it.
    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString m_judgeString;
    QString m_goodsID;
    QString m_goodsStatus;
    QString m_goodsname;
};
