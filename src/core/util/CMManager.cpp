/*
 * Implements the shared rules: blank tests, form checks built on whole-text regular expressions,
 * conversion between epoch seconds and wall-clock texts, masking, text measuring with QTextLayout,
 * and one write into the stored login record. Date patterns go through qtDateFormat before Qt
 * reads them, and both time conversions use the one zone cached by chinaTimeZone. The manager
 * holds no state, so its calls need no order.
 */
#include "CMManager.h"

#include "Fonts.h"
#include "LoginState.h"

#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTimeZone>

#include <cstdio>

namespace {

QTimeZone chinaTimeZone()
{
    // China has kept one offset since 1991; the fixed offset stands in only where the zone database is
    // missing.
    static const QTimeZone zone = [] {
        QTimeZone named(QByteArrayLiteral("Asia/Shanghai"));
        return named.isValid() ? named : QTimeZone(8 * 3600);
    }();
    // The zone is built on the first call only; C++ makes that one-time initialisation run once
    // even when threads race.
    return zone;
}

// Turns a date pattern as the servers and screens write it into Qt's format: most letters mean the same;
// the AM/PM marker, weekday names, fractions and zone names are spelt differently, and any other letter is
// kept as literal text.
QString qtDateFormat(const QString &pattern)
{
    QString out;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern.at(i);
        // A quoted run is copied as is, quotes included; two quotes in a row inside it stand for
        // one quote and do not end it.
        if (c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (pattern.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && pattern.at(j + 1) == QLatin1Char('\''))
                        j += 2;
                    else
                        break;
                } else {
                    ++j;
                }
            }
            // An unclosed quote is copied to the end and gets a closing quote, so Qt still reads
            // it as literal text: "HH 'h" becomes "HH 'h'".
            out += pattern.mid(i, qMin(j + 1, n) - i);
            if (j >= n)
                out += QLatin1Char('\'');
            i = j + 1;
            continue;
        }
        // Digits, punctuation, spaces and non-ASCII letters pass through unquoted.
        if (!c.isLetter() || c.unicode() > 0x7f) {
            out += c;
            ++i;
            continue;
        }
        // The whole run of one letter is read at once, so its length picks the width: "MMMMM" is
        // capped to "MMMM", "ddd" to "dd".
        qsizetype run = 1;
        while (i + run < n && pattern.at(i + run) == c)
            ++run;
        const QString same(run, c);
        switch (c.toLatin1()) {
        case 'y':
            // Only exactly two y's give a two-digit year; "y", "yyy" and "yyyy" all become "yyyy".
            out += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case 'M':
        case 'L':
            // The stand-alone month letter L is written as M.
            out += QString(qMin<qsizetype>(run, 4), QLatin1Char('M'));
            break;
        case 'd':
            out += QString(qMin<qsizetype>(run, 2), QLatin1Char('d'));
            break;
        case 'H':
        case 'h':
        case 'm':
        case 's':
            out += QString(qMin<qsizetype>(run, 2), c);
            break;
        case 'S':
            // Any number of S's becomes milliseconds: "SS" still prints three digits.
            out += QStringLiteral("zzz");
            break;
        case 'a':
            out += QStringLiteral("AP");
            break;
        case 'E':
            // One to three E's give the short weekday name, four or more the full one.
            out += run >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd");
            break;
        case 'z':
        case 'Z':
        case 'V':
        case 'O':
        case 'X':
        case 'x':
            // All zone letters, in any count, become a single "t".
            out += QStringLiteral("t");
            break;
        default:
            // Any other letter is quoted so Qt prints it as itself: "GG" becomes "'GG'".
            out += QLatin1Char('\'') + same + QLatin1Char('\'');
            break;
        }
        i += run;
    }
    return out;
}

bool isSpaceOrTab(QChar c)
{
    // Space separators include the no-break space; line feeds and carriage returns are not in this
    // category, so they are never trimmed.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

bool matchesWhole(const QString &pattern, const QString &text)
{
    // anchoredPattern wraps the pattern so it must match the whole text; the expression is
    // compiled again on each call.
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    return re.match(text).hasMatch();
}

} // namespace

CMManager &CMManager::sharedCMManager()
{
    // Built on first use; the private constructor leaves this the only instance.
    static CMManager manager;
    return manager;
}

bool CMManager::isBlankString(const QJsonValue &value) const
{
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return true;
    case QJsonValue::String:
        // A JSON string goes through the text rules, so the string "null" is as blank as the JSON
        // null.
        return isBlankString(value.toString());
    default:
        // A number or a flag prints as digits, an object or a list as brackets: never blank.
        return false;
    }
}

bool CMManager::isBlankString(const QString &text) const
{
    // A null QString is blank at once; an empty but non-null one reaches begin == end below and is
    // blank too.
    if (text.isNull())
        return true;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text.at(begin)))
        ++begin;
    while (end > begin && isSpaceOrTab(text.at(end - 1)))
        --end;
    // Example: " \n " trims to "\n", which is not blank.
    if (begin == end)
        return true;
    // Compared with the untrimmed text, so " null" is not blank.
    return text == QLatin1String("(null)") || text == QLatin1String("null");
}

bool CMManager::checkInputMobile(const QString &text) const
{
    return text.size() == 11;
}

bool CMManager::isValidatePassWord(const QString &text) const
{
    // "(*ANY)" makes "." refuse every kind of line break, not only the line feed.
    static const QRegularExpression pattern(
        QStringLiteral("(*ANY)\\A(?:(?!^[0-9]+$)(?!^[A-z]+$)(?!^[^A-z0-9]+$)^.{6,16}$)\\z"));
    return pattern.match(text).hasMatch();
}

QString CMManager::changeTimestampToCommonTime(qint64 seconds, const QString &format) const
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds, chinaTimeZone());
    // The system locale supplies month and weekday names and the AM/PM text.
    return QLocale::system().toString(when, qtDateFormat(format));
}

qint64 CMManager::changeCommonTimeToTimestamp(const QString &text, const QString &format) const
{
    // Read the wall time as UTC first, so that the process's own zone (and its daylight-saving gaps) never
    // touches it, then place it in China's zone.
    const QDateTime wall = QLocale::system().toDateTime(text + QStringLiteral(" UTC"),
                                                        qtDateFormat(format) + QStringLiteral(" t"));
    if (!wall.isValid())
        return 0;
    const QDateTime utc = wall.toUTC();
    // The wall time is kept and only the zone changes. Example: "2020-01-01 08:00:00" reads as
    // 08:00 UTC, becomes 08:00 at +8, which gives 1577836800.
    const QDateTime inChina(utc.date(), utc.time(), chinaTimeZone());
    // A wall time that the zone cannot hold gives 0, as an unreadable text does.
    if (!inChina.isValid())
        return 0;
    // Integer division truncates toward zero: -1500 ms gives -1.
    return inChina.toMSecsSinceEpoch() / 1000;
}

QString CMManager::phoneStr(const QString &text) const
{
    // Example: "12345" gives "123****".
    if (text.size() < 7)
        return text.left(3) + QStringLiteral("****");
    // Example: "13812345678" gives "138****5678".
    return text.left(3) + QStringLiteral("****") + text.mid(7);
}

QSizeF CMManager::calculationWidthWithStr(const QString &text, double fontSize) const
{
    return calculationWidthWithStr(text, util::systemFont(fontSize), 280.0);
}

QSizeF CMManager::calculationWidthWithStr(const QString &text, const QFont &font, double withWidth) const
{
    constexpr double kMaxHeight = 3000.0;
    // Returns before any layout is built; a null text is empty here too.
    if (text.isEmpty())
        return QSizeF(0, 0);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    double width = 0;
    double height = 0;
    layout.beginLayout();
    // The loop stops before a line would pass 3000, so the height is a whole number of line
    // spacings. At a spacing of 20, 150 lines fill exactly 3000 and the 151st is dropped.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(withWidth);
        if (height + metrics.lineSpacing() > kMaxHeight)
            break;
        line.setPosition(QPointF(0, height));
        // The width is that of the widest line, never more than the wrap width.
        width = qMax(width, qMin(line.naturalTextWidth(), withWidth));
        height += metrics.lineSpacing();
    }
    layout.endLayout();
    return QSizeF(width, height);
}

void CMManager::getDict(const QString &key, const QString &object) const
{
    // Only a null value is refused; an empty text is stored.
    if (object.isNull())
        return;
    auto &defaults = platform::UserDefaults::standard();
    QJsonObject record = defaults.object(util::kMyInfoKey);
    // A missing record reads as an empty object, so nothing is written.
    if (!record.contains(key))
        return;
    record.insert(key, util::safeLoginRecordValue(key, object));
    // The whole record is written back, then flushed to storage.
    defaults.setValue(util::kMyInfoKey, record);
    defaults.synchronize();
}

bool CMManager::isAvailableEmail(const QString &text) const
{
    static const QString pattern = QStringLiteral(
        "(?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
        "|\"(?:[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x21\\x23-\\x5b\\x5d-\\x7f]"
        "|\\\\[\\x01-\\x09\\x0b\\x0c\\x0e-\\x7f])*\")"
        "@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?"
        "|\\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\])");
    // Lower-cased first, so the lower-case character classes also accept upper-case input.
    return matchesWhole(pattern, text.toLower());
}

bool CMManager::isValidateName(const QString &text) const
{
    // Letters, digits, underscores and code points 4e00 to 9fa5, with no underscore at the start
    // or the end.
    return matchesWhole(QStringLiteral("^(?!_)(?!.*?_$)[a-zA-Z0-9_\\x{4e00}-\\x{9fa5}]+$"), text);
}

bool CMManager::validateIdentityCard(const QString &text) const
{
    if (text.isEmpty())
        return false;
    // 15 or 18 characters, all digits except the last, which may also be x or X.
    return matchesWhole(QStringLiteral("(?:[0-9]{14}|[0-9]{17})[0-9xX]"), text);
}

bool CMManager::isPureInt(const QString &text) const
{
    // A scanner skips white space before a value and counts trailing white space as the end.
    return matchesWhole(QStringLiteral("\\s*[+-]?[0-9]+\\s*"), text);
}

bool CMManager::isPureFloat(const QString &text) const
{
    // Accepts "1.", ".5" and "1e5"; at least one digit is required.
    return matchesWhole(QStringLiteral("\\s*[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?\\s*"),
                        text);
}

bool CMManager::isNumber(const QString &text) const
{
    return !(isPureInt(text) && isPureFloat(text));
}

QString CMManager::currentLanguage() const
{
    const QStringList languages = QLocale::system().uiLanguages();
    // With no preferred languages, the system locale's own name is used.
    const QLocale first(languages.isEmpty() ? QLocale::system().name() : languages.first());
    switch (first.language()) {
    case QLocale::Chinese:
        // Only an explicit traditional script gives "cht"; any other Chinese gives "chs".
        return first.script() == QLocale::TraditionalChineseScript ? QStringLiteral("cht")
                                                                   : QStringLiteral("chs");
    case QLocale::Japanese:
        return QStringLiteral("jp");
    case QLocale::Korean:
        return QStringLiteral("kr");
    default:
        return QStringLiteral("en");
    }
}

void CMManager::printCustomFontName() const
{
    for (const QString &family : QFontDatabase::families()) {
        std::printf("Family: %s \n", qPrintable(family));
        for (const QString &style : QFontDatabase::styles(family))
            std::printf("\tFont: %s \n", qPrintable(family + QLatin1Char('-') + style));
    }
    // Flushed so the list shows at once even when stdout is buffered.
    std::fflush(stdout);
}
