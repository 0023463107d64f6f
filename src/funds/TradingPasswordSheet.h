#pragma once

#include "FundsPanel.h"

#include <QString>

#include <functional>

class QLabel;

// What the two trading-password sheets share: the box "确认支付" with a message, the password field in its
// frame, "忘记密码?", and cancel and confirm. The sheets differ in their message, their request and how they
// report.
class TradingPasswordSheet : public FundsPanel
{
    Q_OBJECT
public:
    using ResultBlock = std::function<void(const QString &result, const QString &message)>;

    explicit TradingPasswordSheet(const QRectF &frame, QWidget *parent = nullptr);

    ResultBlock block() const { return m_block; }
    void setBlock(ResultBlock block) { m_block = std::move(block); }
    // "忘记密码?": the caller opens the trading-password reset.
    std::function<void()> passWordBlock() const { return m_passWordBlock; }
    void setPassWordBlock(std::function<void()> block) { m_passWordBlock = std::move(block); }
    // The request's answer was lost after it may have reached the server: the money may have moved. The
    // sheet has gone, typed password and all, so that nothing sends it blindly again; the caller asks the
    // server what happened.
    void setUnknownOutcomeBlock(std::function<void()> block) { m_unknownOutcomeBlock = std::move(block); }

    QLabel *titleLB() const { return m_titleLB; }

    void creatHUDUI();
    // Cancel (10) or confirm (11).
    void botBtnClick(int tag);
    // "忘记密码?": hands over to the caller and closes the sheet; the typed password is dropped.
    void butClick();

protected:
    // Confirm with a password that is not blank; the MD5 of it goes on the wire.
    virtual void confirm(const QString &payPwdDigest) = 0;
    // What the message reads once built.
    virtual void messageBuilt() {}
    // The request's outcome is not known: the sheet goes and tells the caller.
    void outcomeUnknown();

    ResultBlock m_block;

private:
    std::function<void()> m_passWordBlock;
    std::function<void()> m_unknownOutcomeBlock;
    QLabel *m_titleLB = nullptr;
};
