#pragma once

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Text helpers that screens and the server road share.
namespace util {

// The lower-case hexadecimal MD5 of the text's UTF-8 bytes: 32 characters. Request signing and the
// trading password on the wire use it.
QString md5(const QString &text);

// Rich text for a QLabel (Qt::RichText): the text with its first occurrence of the target shown in the
// colour and the font, the rest plain. When the target is empty or does not occur, the text comes back
// plain (escaped, no styling).
QString attributStrWithTargetStr(const QString &text, const QString &target, const QColor &color,
                                 const QFont &font);

// Removes carriage returns, line feeds and tabs and decodes "&gt;", "&lt;", "&amp;" and "&nbsp;".
QString ignoreHTMLSpecialString(const QString &text);
// Reads the text as an XML document and returns the text content of its root element without
// backslashes, line feeds, "<br>" and "<p>"; the empty text when it is not XML.
QString ignoreDotNetSpecialString(const QString &text);

// Adds percent escapes for UTF-8, keeping the characters a URL may hold as they are.
QString urlCodingToUTF8(const QString &text);
// Removes percent escapes (UTF-8).
QString urlDecodingToUrlString(const QString &text);

// The entry of a dictionary keyed by language codes for CMManager::currentLanguage(): that entry when it
// is a text; for "chs" the entry "cht", for "cht" the entry "chs", when present; else the entry "en".
QString stringByI18nDict(const QJsonObject &dict);

// The value for the key when the dictionary has it (whatever it is, null included), else the empty text "".
QJsonValue objectForQVKey(const QJsonObject &dict, const QString &key);
QVariant objectForQVKey(const QVariantMap &dict, const QString &key);

} // namespace util
