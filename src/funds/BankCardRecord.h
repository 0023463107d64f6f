#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The bank card bound to the account, as "Cas"/"MyBankcard" sends it: one record of its "data" list. Every
// field is text, shown as it comes.
class BankCardRecord final
{
public:
    QString bank_name() const { return m_bank_name; }
    // The tail of the card number, shown after "尾号".
    QString bank_no() const { return m_bank_no; }
    // The bank's logo.
    QString link() const { return m_link; }
    // The phone the bank sends a card payment's SMS code to.
    QString phonebankcard() const { return m_phonebankcard; }
    // The card's payment limits as one display text.
    QString quota() const { return m_quota; }
    // Limits of one payment, a day and a month in "万", and the number of payments a month.
    QString quotaone() const { return m_quotaone; }
    QString quotaday() const { return m_quotaday; }
    QString quotamonth() const { return m_quotamonth; }
    QString quotanum() const { return m_quotanum; }

    static BankCardRecord fromJson(const QJsonObject &record);
    // The cards of an answer's "data". Anything but a list, an empty list, and entries that are not
    // records, mean no card: the account has none bound.
    static QList<BankCardRecord> cardsOf(const QJsonObject &answer);
    // The first card of an answer, the one the payment screens show; none when no card is bound.
    static std::optional<BankCardRecord> firstOf(const QJsonObject &answer);

    // What a payment screen's card row reads while the card could not be loaded: never a card the person
    // may not have. The note says how to load it again.
    static QString notLoadedTail() { return QStringLiteral("未加载"); }
    static QString notLoadedNote() { return QStringLiteral("银行卡信息加载失败，点击此处重新加载"); }

private:
    QString m_bank_name;
    QString m_bank_no;
    QString m_link;
    QString m_phonebankcard;
    QString m_quota;
    QString m_quotaone;
    QString m_quotaday;
    QString m_quotamonth;
    QString m_quotanum;
};
