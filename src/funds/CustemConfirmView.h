#pragma once

#include "FundsPanel.h"

#include "ui/common/CardPayment.h"
#include "ui/common/CardPaymentResult.h"
#include "ui/common/ScreenRequest.h"

#include <QString>

#include <functional>
#include <memory>

class QLabel;
namespace platform {
struct Notification;
}
namespace verificationcode {
struct Countdown;
}

// "付款确认": the SMS step of every card payment. The caller has started the payment (the server sent a code
// to the card's phone), creates the panel, sets the payment's number, its kind and the phone, builds it
// (creatHUDUI), starts the resend countdown and lays it over its view. The panel confirms the typed code
// ("Pay"/"Pay"), then waits for the result (CardPaymentResult) until it is paid, refused, or some 50 seconds
// have passed. A confirmation whose answer was lost may have
// reached the payment service: its result is asked for all the same. Only a paid result reaches the caller,
// through block ("0", empty); the panel shows every failure itself. A result still not known at the end is
// told as such, never as a failure, and reaches the caller through undecidedBlock, so that it offers no
// second payment while this one may still be settled.
class CustemConfirmView final : public FundsPanel
{
    Q_OBJECT
public:
    using ResultBlock = std::function<void(const QString &result, const QString &message)>;

    explicit CustemConfirmView(const QRectF &frame, QWidget *parent = nullptr);
    ~CustemConfirmView() override;

    // The started card payment's number, sent with each request of the panel.
    QString order_noStr() const { return m_order_noStr; }
    void setOrder_noStr(const QString &orderNo) { m_order_noStr = orderNo; }
    // What the payment is for: it chooses the "type" that "Pay" carries and what the person is told.
    cardpayment::Kind typeCustomStr() const { return m_typeCustomStr; }
    void setTypeCustomStr(cardpayment::Kind kind) { m_typeCustomStr = kind; }
    // Where the code went; blank: the user's own phone. Set before creatHUDUI, which shows it.
    QString phoneStr() const { return m_phoneStr; }
    void setPhoneStr(const QString &phone) { m_phoneStr = phone; }
    ResultBlock block() const { return m_block; }
    void setBlock(ResultBlock block) { m_block = std::move(block); }
    // What the payment is known by among the unsettled ones (UnsettledPayments): from the moment its code
    // may have been taken until its result comes, no screen starts it again.
    void setPaymentKey(const QString &key) { m_paymentKey = key; }
    // The wait for the result ended without one.
    void setUndecidedBlock(std::function<void()> block) { m_undecidedBlock = std::move(block); }

    CustomButton *huoquBtn() const { return m_huoquBtn; }
    QLabel *messageLabel() const { return m_messageLabel; }

    // The phone as the message shows it.
    static QString maskedPhone(const QString &phone);

    void creatHUDUI();
    // The resend button counts n seconds down and is disabled meanwhile.
    void countdownByTimeout(int seconds);
    void huoqbtnClick();
    // Asks for the code again.
    void setMessage();
    // The bottom buttons: cancel (10) or confirm (11).
    void botBtnClick(int tag);
    // The wait for the result; the hand-over of a paid result.
    void coutiue();
    void HuidiaoBlock();

protected:
    bool isBusy() const override;

private:
    void payAccepted(const QJsonObject &answer);
    void searchAnswered();
    void searchRefused(const QString &message);
    void searchUndecided();

    QString m_order_noStr;
    cardpayment::Kind m_typeCustomStr = cardpayment::Kind::Order;
    QString m_phoneStr;
    QString m_paymentKey;
    ResultBlock m_block;
    std::function<void()> m_undecidedBlock;

    CustomButton *m_huoquBtn = nullptr;
    QLabel *m_messageLabel = nullptr;
    std::weak_ptr<verificationcode::Countdown> m_countdown;

    ScreenRequest m_pay;
    CardPaymentResult m_search;
    ScreenRequest m_resend;
};
