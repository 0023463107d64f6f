#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"
#include "ui/common/UnsettledPayments.h"

#include "core/util/Money.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "ui/common/CustomButton.h"
#include "ui/common/EnsureView.h"

#include <QLabel>

// "支付验证": pays an order from the balance (the trading-password sheet) or by the bound card (the card
// payment's SMS panel), once the loan agreement is agreed to; either success shows the purchase-success page.
class VerifyViewController final : public BaseViewController
{
    Q_OBJECT
public:
    VerifyViewController();

    // The order to pay, as the order's creation answered it: "goods_name", "real_money", "order_no".
    QJsonObject dataDictionary() const { return m_dataDictionary; }
    void setDataDictionary(const QJsonObject &order) { m_dataDictionary = order; }
    // The phone the bound card's SMS codes go to; null until the card is known.
    QString bankPhotoStr() const { return m_bankPhotoStr; }
    void setBankPhotoStr(const QString &phone) { m_bankPhotoStr = phone; }
    // The balance a balance payment is compared with; null until the balance is known.
    Money moneyStr() const { return m_moneyStr; }
    void setMoneyStr(const Money &money) { m_moneyStr = money; }

    // The two choices, balance and card.
    CustomButton *balanceChoice() const { return m_leftSelectButton; }
    CustomButton *cardChoice() const { return m_shotcutSelectButton; }
    CustomButton *agreementButton() const { return m_agreementButton; }
    CustomButton *ensureButton() const { return m_ensureButton; }
    QLabel *leftMoneyLabel() const { return m_leftMoneyLabel; }
    QLabel *leftMoneyIsEnough() const { return m_leftMoneyIsEnough; }
    QLabel *cardNumber() const { return m_cardNumber; }
    QLabel *limitLabel() const { return m_limitLabel; }
    bool isPay() const { return m_isPay; }

    void leftSelectButton();
    void shortcutSelectButton();
    void selectOrNot();
    void payResult();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void initUI();
    void setupBalanceRow();
    void setupCardRow();
    void setupAgreement();
    void initBaseData();
    void cardLoaded(const QJsonObject &answer);
    // The card query failed or was refused: the row says so and a tap loads it again.
    void cardNotLoaded();
    void reloadCard();
    void balanceLoaded(const QJsonObject &answer);
    // A balance payment whose answer was lost: the order's own record tells whether it was paid.
    QVariantMap paymentTruthPage() const;
    kit::LostAnswer::Verdict paymentVerdict(const QJsonObject &truth);
    void cardPaymentStarted(const QJsonObject &answer);
    void openTopUp();
    void openAgreement();
    void pushSuccessPage();
    // What this order's card payment is known by among the unsettled ones.
    QString cardPaymentKey() const;
    // The unsettled card payments that hold back a payment the chosen way.
    UnsettledPayments::Holding holding() const;
    QString realMoney() const;
    // The balance is less than the order's amount.
    bool balanceIsShort() const;

    QJsonObject m_dataDictionary;
    QString m_bankPhotoStr;
    // moneyStr, the balance ("asset_sum"), held as the amount it reads: not a value until its answer.
    Money m_moneyStr;
    // The card is chosen (quick pay), not the balance.
    bool m_isPay = false;
    // The order was paid here: the screen pays it no second time.
    bool m_paid = false;
    // The agreement box is unticked.
    bool m_isSelect = false;
    // The card query has answered; until then (or after it failed) nothing is shown of a card and a card
    // payment first asks for the card again.
    bool m_cardLoaded = false;
    // The page of the current investments asked for a balance payment whose answer was lost.
    int m_truthPage = 1;
    // A balance payment was tapped before the balance came: it goes on when the balance does.
    bool m_payOnBalance = false;

    QPointer<EnsureView> m_ensureView;
    QPointer<CustomButton> m_leftSelectButton;
    QPointer<CustomButton> m_shotcutSelectButton;
    QPointer<CustomButton> m_agreementButton;
    QPointer<CustomButton> m_ensureButton;
    QPointer<QLabel> m_leftMoneyLabel;
    QPointer<QWidget> m_hiddenView;
    QPointer<QLabel> m_leftMoneyIsEnough;
    QPointer<QLabel> m_cardNumber;
    QPointer<QLabel> m_bankImageView;
    QPointer<QLabel> m_limitLabel;
    QPointer<CustomButton> m_cardRetry;
    // Shows again on the pay button what holds the chosen way back.
    std::function<void()> m_holdingShown;

    ScreenRequest m_card{this, QStringLiteral("Cas"), QStringLiteral("MyBankcard"),
                         &VerifyViewController::cardLoaded};
    ScreenRequest m_balance{this, QStringLiteral("Cas"), QStringLiteral("GetUserMoneyDetail"),
                            &VerifyViewController::balanceLoaded};
    ScreenRequest m_bindCard{this, QStringLiteral("Pay"), QStringLiteral("BindCard"),
                             &VerifyViewController::cardPaymentStarted};
    // The balance payment is sent by the password sheet, which hands its lost answer here.
    kit::LostAnswer m_balancePayment{this};
};
