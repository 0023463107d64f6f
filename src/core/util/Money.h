#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <compare>

// An amount of money in whole fen: read once where it comes in, compared exactly, shown as each screen shows
// it. Money never passes through a float or a double, where 500000.01 and 500000 are one number and 0.29
// yuan is 28.999... fen.
//
// A figure that holds no amount (blank, junk, null, a list) is "not a value": it is neither nought nor a
// neighbour, and it compares as nothing (every comparison with it is false). Where a screen counts a missing
// figure as nought, it says so with orZero().
class Money
{
public:
    // The most whole yuan an amount may have: far above any figure of the platform, well inside 64 bits of
    // fen.
    static constexpr int kMaxWholeDigits = 15;

    // Not a value.
    constexpr Money() = default;
    static constexpr Money fromFen(qint64 fen) { return Money(fen); }
    static constexpr Money fromYuan(qint64 yuan) { return Money(yuan * 100); }

    // A figure of the server: a JSON number, or the decimal amount a text starts with ("1234.56", "-5",
    // " 100 ", ".5", "1000.00元"; a unit after it is the server's wording, not part of the figure). Digits
    // after the second decimal are dropped, as the payment service counts; a number is read as the decimal
    // it was written as (99.99 is 9999 fen, never 9998). Anything else is not a value: a text that starts
    // with no amount ("", "元12"), one whose number is not a plain decimal ("1,000.00", "1e3", "+5",
    // "1.2.3"), true, null, an object, more than kMaxWholeDigits whole digits.
    static Money fromServer(const QJsonValue &figure);
    static Money fromServer(const QJsonObject &record, const QString &key);
    // A figure of the server that a screen was handed as a text, read as above.
    static Money fromServer(const QString &figure);
    // A text that is wholly a decimal amount, blanks around it aside ("1234.56", "-5", " 100 ", ".5"), as an
    // amount shown or kept by the client reads back; anything after the amount ("12元") is not a value.
    static Money fromText(const QString &text);

    constexpr bool isValue() const { return m_isValue; }
    // The amount, or nought where there is none: the one way a missing figure counts as nought.
    constexpr Money orZero() const { return m_isValue ? *this : Money(0); }
    // Whole fen of a value. Not a value has none: ask orZero().fen() where it counts as nought.
    constexpr qint64 fen() const
    {
        Q_ASSERT(m_isValue);
        return m_fen;
    }

    // With two decimals, as a summary of what is paid shows it: "1234.56", "0.00", "-0.05". Not a value
    // shows as "0.00".
    QString toText() const;
    // The whole yuan alone when there are no fen, else with two decimals: "1000", "1000.50".
    QString toShortText() const;
    // Whole fen in decimal digits, as the payment service takes an amount: "123456", "-5".
    QString toFenText() const;

    friend constexpr std::partial_ordering operator<=>(const Money &a, const Money &b)
    {
        if (!a.m_isValue || !b.m_isValue)
            return std::partial_ordering::unordered;
        return a.m_fen <=> b.m_fen;
    }
    friend constexpr bool operator==(const Money &a, const Money &b)
    {
        return a.m_isValue && b.m_isValue && a.m_fen == b.m_fen;
    }
    // Not a value when either is none.
    friend constexpr Money operator+(const Money &a, const Money &b)
    {
        return a.m_isValue && b.m_isValue ? Money(a.m_fen + b.m_fen) : Money();
    }
    friend constexpr Money operator-(const Money &a, const Money &b)
    {
        return a.m_isValue && b.m_isValue ? Money(a.m_fen - b.m_fen) : Money();
    }

private:
    constexpr explicit Money(qint64 fen) : m_fen(fen), m_isValue(true) {}

    qint64 m_fen = 0;
    bool m_isValue = false;
};

// An amount as a person typed it in a decimal-pad field: the decimal number at the start of the text after
// any blanks ("100abc" is 100, ".5" is 0.5); a text that starts with no number holds none, and its money()
// is not a value.
class TypedMoney
{
public:
    explicit TypedMoney(const QString &typed);

    // The text starts with a number.
    bool isValue() const { return m_isValue; }
    // The amount in whole fen, digits after the second decimal dropped: what is charged. Not a value when the
    // text starts with no number; beyond Money::kMaxWholeDigits, an amount above every figure of the server.
    Money money() const { return m_money; }
    // The amount as read, cut after its second decimal: "150.999" is "150.99", "100.50" stays, " 0100abc" is
    // "100"; "0" when the text starts with no number.
    QString text() const { return m_text; }
    // Digits other than nought were dropped after the second decimal.
    bool hasMoreThanFen() const { return m_moreThanFen; }

    // The number typed against a bound, exactly, the digits after the cent included: 500000.001 is above
    // 500000. False against a bound that is not a value.
    bool isBelow(const Money &bound) const { return m_money < bound; }
    bool isAbove(const Money &bound) const { return m_money > bound || (m_moreThanFen && m_money == bound); }

private:
    Money m_money;
    QString m_text = QStringLiteral("0");
    bool m_isValue = false;
    bool m_moreThanFen = false;
};

// The forms where a person types an amount.
enum class AmountForm {
    TopUp,
    Withdrawal,
    // The order confirmation.
    Order,
    Reservation,
};

// How a form reads the amount typed into it: typedAmountPolicy gives each form's, and the form asks it.
struct TypedAmountPolicy
{
    // Digits alone are an amount (whole yuan); else yuan with or without decimals, as the decimal pad types
    // them.
    bool wholeYuan = false;
    // A third decimal is cut: the form compares and sends the amount as read. Else the text leaves as typed,
    // for the server to judge, and a bound is compared with the number typed, its digits after the fen
    // included.
    bool cutsThirdDecimal = false;
    // The tip when nothing is typed.
    QString blankMessage;
    // The tip when the text is not wholly an amount of the form; none where the form asks no such thing.
    QString shapeMessage;

    // What the form sends of the typed text.
    QString sent(const QString &typed) const { return cutsThirdDecimal ? TypedMoney(typed).text() : typed; }
    // The typed amount is above the bound as the form compares them.
    bool isAbove(const TypedMoney &typed, const Money &bound) const
    {
        return cutsThirdDecimal ? typed.money() > bound : typed.isAbove(bound);
    }
};

const TypedAmountPolicy &typedAmountPolicy(AmountForm form);
