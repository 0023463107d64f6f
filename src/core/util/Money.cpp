#include "core/util/Money.h"

#include <charconv>
#include <cmath>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A decimal amount as digits: its whole part, its fraction and its sign.
struct Decimal
{
    bool negative = false;
    QString whole;
    QString fraction;
    // The characters read.
    qsizetype end = 0;
    bool hasDigits() const { return !whole.isEmpty() || !fraction.isEmpty(); }
};

// Reads [-]digits[.digits] or [-].digits at `from`, as far as it goes.
Decimal readDecimal(const QString &text, qsizetype from, bool signAllowed)
{
    Decimal d;
    qsizetype i = from;
    if (signAllowed && i < text.size() && text.at(i) == QLatin1Char('-')) {
        d.negative = true;
        ++i;
    }
    while (i < text.size() && isDigit(text.at(i)))
        d.whole += text.at(i++);
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        const qsizetype dot = i++;
        while (i < text.size() && isDigit(text.at(i)))
            d.fraction += text.at(i++);
        // A point with no digit on either side is no part of a number.
        if (d.whole.isEmpty() && d.fraction.isEmpty())
            i = dot;
    }
    d.end = i;
    return d;
}

QString withoutLeadingNoughts(const QString &whole)
{
    qsizetype first = 0;
    while (first < whole.size() - 1 && whole.at(first) == QLatin1Char('0'))
        ++first;
    return whole.isEmpty() ? QStringLiteral("0") : whole.mid(first);
}

// Whole fen of the digits, the fraction cut after its second digit; false when the whole part is too long.
bool fenOf(const Decimal &d, qint64 *fen)
{
    const QString whole = withoutLeadingNoughts(d.whole);
    if (whole.size() > Money::kMaxWholeDigits)
        return false;
    *fen = whole.toLongLong() * 100 + QString(d.fraction + QStringLiteral("00")).left(2).toLongLong();
    if (d.negative)
        *fen = -*fen;
    return true;
}

Money fromDecimalText(const QString &text)
{
    const Decimal d = readDecimal(text, 0, true);
    qint64 fen = 0;
    if (!d.hasDigits() || d.end != text.size() || !fenOf(d, &fen))
        return {};
    return Money::fromFen(fen);
}

// Whether the character at `at` carries on the number before it: another digit, point, sign or group
// separator, or an exponent ("e3", "E-2"). Then the number was not a plain decimal, and its leading digits
// are not its amount ("1,000.00" is no 1, "1e3" no 1).
bool carriesOnNumber(const QString &text, qsizetype at)
{
    if (at >= text.size())
        return false;
    const QChar c = text.at(at);
    if (isDigit(c) || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
        c == QLatin1Char('+'))
        return true;
    if (c != QLatin1Char('e') && c != QLatin1Char('E'))
        return false;
    qsizetype next = at + 1;
    if (next < text.size() && (text.at(next) == QLatin1Char('-') || text.at(next) == QLatin1Char('+')))
        ++next;
    return next < text.size() && isDigit(text.at(next));
}

// The decimal amount a text starts with, whatever follows it ("12元" is 12.00).
Money fromLeadingDecimal(const QString &text)
{
    const Decimal d = readDecimal(text, 0, true);
    qint64 fen = 0;
    if (!d.hasDigits() || carriesOnNumber(text, d.end) || !fenOf(d, &fen))
        return {};
    return Money::fromFen(fen);
}

} // namespace

Money Money::fromServer(const QJsonValue &figure)
{
    switch (figure.type()) {
    case QJsonValue::String:
        return fromServer(figure.toString());
    case QJsonValue::Double: {
        const double value = figure.toDouble();
        if (!std::isfinite(value) || std::fabs(value) >= 1e15)
            return {};
        // The shortest decimal that reads back as this number: the figure as the server wrote it.
        char digits[64];
        const std::to_chars_result written =
            std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed);
        if (written.ec != std::errc())
            return {};
        return fromDecimalText(QString::fromLatin1(digits, written.ptr - digits));
    }
    default:
        return {};
    }
}

Money Money::fromServer(const QJsonObject &record, const QString &key)
{
    return fromServer(record.value(key));
}

Money Money::fromServer(const QString &figure)
{
    return fromLeadingDecimal(figure.trimmed());
}

Money Money::fromText(const QString &text)
{
    return fromDecimalText(text.trimmed());
}

QString Money::toText() const
{
    const qint64 value = orZero().fen();
    const qint64 magnitude = value < 0 ? -value : value;
    return QStringLiteral("%1%2.%3")
        .arg(value < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString Money::toShortText() const
{
    const qint64 value = orZero().fen();
    if (value % 100 == 0)
        return QString::number(value / 100);
    return toText();
}

QString Money::toFenText() const
{
    return QString::number(orZero().fen());
}

TypedMoney::TypedMoney(const QString &typed)
{
    qsizetype start = 0;
    while (start < typed.size() && typed.at(start).isSpace())
        ++start;
    const Decimal d = readDecimal(typed, start, false);
    if (!d.hasDigits())
        return;
    m_isValue = true;
    const QString fraction = d.fraction.left(2);
    for (const QChar c : d.fraction.mid(2))
        m_moreThanFen = m_moreThanFen || c != QLatin1Char('0');
    m_text = withoutLeadingNoughts(d.whole);
    if (!fraction.isEmpty())
        m_text += QLatin1Char('.') + fraction;
    qint64 fen = 0;
    if (fenOf(d, &fen)) {
        m_money = Money::fromFen(fen);
        return;
    }
    // More than any figure of the server: above every one of them, and never charged.
    qint64 ceiling = 100;
    for (int i = 0; i < Money::kMaxWholeDigits; ++i)
        ceiling *= 10;
    m_money = Money::fromFen(ceiling);
    m_moreThanFen = true;
}

const TypedAmountPolicy &typedAmountPolicy(AmountForm form)
{
    static const TypedAmountPolicy topUp{.cutsThirdDecimal = true,
                                         .blankMessage = QStringLiteral("请填写充值金额")};
    static const TypedAmountPolicy withdrawal{.blankMessage = QStringLiteral("请填写提现金额")};
    static const TypedAmountPolicy order{.blankMessage = QStringLiteral("请填写投资金额"),
                                         .shapeMessage = QStringLiteral("投资金额请填写数字")};
    static const TypedAmountPolicy reservation{.wholeYuan = true,
                                               .blankMessage = QStringLiteral("请填写预约投资金额"),
                                               .shapeMessage = QStringLiteral("投资金额请填写整数")};
    switch (form) {
    case AmountForm::TopUp:
        return topUp;
    case AmountForm::Withdrawal:
        return withdrawal;
    case AmountForm::Order:
        return order;
    case AmountForm::Reservation:
        break;
    }
    return reservation;
}
