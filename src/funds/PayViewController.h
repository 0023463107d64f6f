#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"

#include <QPointer>
#include <QString>

#include "ui/common/CustomButton.h"
#include <QLabel>

// The second step of a top-up: the amount and the bound card ("快捷支付");
// "确认支付" starts the card debit, whose SMS code the payment panel takes, and
// a paid top-up ends on the result page.
class PayViewController final : public BaseViewController
{
    Q_OBJECT
public:
    PayViewController();

    // The amount in yuan, shown.
    QString numMoneyStr() const { return m_numMoneyStr; }
    void setNumMoneyStr(const QString &amount) { m_numMoneyStr = amount; }
    // The same amount in fen, sent as "total_fee".
    QString zhenshiChuanStr() const { return m_zhenshiChuanStr; }
    void setZhenshiChuanStr(const QString &fen) { m_zhenshiChuanStr = fen; }
    // Where the top-up was opened from, handed on to the result page.
    QString typeBackStr() const { return m_typeBackStr; }
    void setTypeBackStr(const QString &marker) { m_typeBackStr = marker; }
    // The phone of the bound card, where the SMS code goes.
    QString bankPhotoStr() const { return m_bankPhotoStr; }

    QLabel *numberLable() const { return m_numberLable; }
    QLabel *consultLable() const { return m_consultLable; }
    CustomButton *loginButton() const { return m_loginButton; }

    // "确认支付".
    void loginClick();

protected:
    void viewDidLoad() override;

private:
    void setUI();
    // The card's tail at the row's right end, its logo just left of it.
    void placeCardTail();
    void initBaseData();
    void cardLoaded(const QJsonObject &answer);
    // The card query failed or was refused: the row says so and a tap loads it again.
    void cardNotLoaded();
    void topUpStarted(const QJsonObject &answer);

    QString m_numMoneyStr;
    QString m_zhenshiChuanStr;
    QString m_typeBackStr;
    QString m_bankPhotoStr;
    // The card query has answered; until then (or after it failed) nothing is shown of a card and "确认支付"
    // first asks for the card again.
    bool m_cardLoaded = false;
    QPointer<QLabel> m_payImageView;
    QPointer<QLabel> m_lohoImageView;
    QPointer<QLabel> m_numberLable;
    QPointer<QLabel> m_consultLable;
    QPointer<CustomButton> m_loginButton;
    QPointer<CustomButton> m_cardRetry;
    ScreenRequest m_card{this, QStringLiteral("Cas"), QStringLiteral("MyBankcard"),
                         &PayViewController::cardLoaded};
    ScreenRequest m_topUp{this, QStringLiteral("Pay"), QStringLiteral("BindCard2"),
                          &PayViewController::topUpStarted};
};
