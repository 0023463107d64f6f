#pragma once

#include <QFont>
#include <QJsonValue>
#include <QSizeF>
#include <QString>

// The small stateless rules every subsystem shares: the blank test behind the logged-in rule and every form
// check, the mobile-number and password rules, time texts in the China time zone, the masked phone number,
// text sizing and the update of one key of the stored login record. One instance, carrying only methods.
class CMManager final
{
public:
    static CMManager &sharedCMManager();

    // Blank: absent (undefined, or a null QString), the JSON null, a text that is empty once spaces and
    // tabs are trimmed from both ends (line breaks are kept), or exactly "(null)" or "null" untrimmed.
    // Numbers, booleans, objects and arrays are never blank.
    bool isBlankString(const QJsonValue &value) const;
    bool isBlankString(const QString &text) const;
    bool isBlankString(const char *text) const { return isBlankString(QString::fromUtf8(text)); }

    // Exactly 11 characters, whatever they are: the server decides the rest.
    bool checkInputMobile(const QString &text) const;
    // 6 to 16 characters without line breaks, not all digits, not all inside the range A to z (letters and
    // the six signs between Z and a), not all outside digits and that range.
    bool isValidatePassWord(const QString &text) const;

    // Time texts always in "Asia/Shanghai", whatever the process's own time zone. The format is a date
    // pattern as the servers write them ("yyyy-MM-dd HH:mm:ss"); the letters a (AM/PM), E (weekday) and S
    // (fraction of a second) are understood too.
    QString changeTimestampToCommonTime(qint64 seconds, const QString &format) const;
    // Seconds since 1970, truncated toward zero; 0 for a text that does not fit the format.
    qint64 changeCommonTimeToTimestamp(const QString &text, const QString &format) const;

    // The first 3 characters, "****", then everything from index 7 on. A text shorter than 7 characters
    // keeps only its first (up to) 3 characters before the "****" and nothing after it.
    QString phoneStr(const QString &text) const;

    // The size a text takes in the system font of that size, wrapped at 280 points, at most 3000 high,
    // lines spaced by the font's line spacing. An absent or empty text gives (0, 0).
    QSizeF calculationWidthWithStr(const QString &text, double fontSize) const;
    // The same in the given font, wrapped at the given width.
    QSizeF calculationWidthWithStr(const QString &text, const QFont &font, double withWidth) const;

    // Replaces one key of the stored login record "MYINFO" when the record already has that key, then
    // synchronises; otherwise nothing is stored. A null value is not stored. "pay_pwd" keeps its safe form.
    void getDict(const QString &key, const QString &object) const;

    // Operations no screen reaches, kept for completeness.
    bool isAvailableEmail(const QString &text) const;
    bool isValidateName(const QString &text) const;
    bool validateIdentityCard(const QString &text) const;
    bool isPureInt(const QString &text) const;
    bool isPureFloat(const QString &text) const;
    // True unless the text passes both isPureInt and isPureFloat.
    bool isNumber(const QString &text) const;
    // "chs", "cht", "jp", "kr" for the first preferred language, else "en".
    QString currentLanguage() const;
    void printCustomFontName() const;

private:
    CMManager() = default;
};
