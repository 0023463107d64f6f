#pragma once

#include "ui/common/BaseViewController.h"

#include <QString>
#include <functional>

// The bank-card binding form. Only its bar and its way back so far.
class BangDingBankViewController final : public BaseViewController
{
    Q_OBJECT
public:
    BangDingBankViewController();

    // Opened from a screen without the tab bar: back leaves the bar out of sight.
    bool isBack() const { return m_isBack; }
    void setIsBack(bool isBack) { m_isBack = isBack; }
    // The opener's marker, handed on to the result page.
    QString iscataoryStr() const { return m_iscataoryStr; }
    void setIscataoryStr(const QString &iscataoryStr) { m_iscataoryStr = iscataoryStr; }
    // Opened from a product's purchase.
    bool fromInvest() const { return m_fromInvest; }
    void setFromInvest(bool fromInvest) { m_fromInvest = fromInvest; }
    std::function<void()> block() const { return m_block; }
    void setBlock(const std::function<void()> &block) { m_block = block; }

    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    bool m_isBack = false;
    QString m_iscataoryStr;
    bool m_fromInvest = false;
    std::function<void()> m_block;
};
