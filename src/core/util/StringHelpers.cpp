/*
 * Text helpers for screens and requests. They hash text, highlight one substring in label rich
 * text, strip markup and escapes from server text, apply and remove percent coding, and pick
 * entries from language-keyed or plain dictionaries. The functions share no state with each other.
 * Only stringByI18nDict reads outside state: it takes the current language from CMManager's shared
 * instance on every call.
 */
#include "StringHelpers.h"

#include "CMManager.h"

#include <QCryptographicHash>
#include <QUrl>
#include <QXmlStreamReader>

namespace util {

QString md5(const QString &text)
{
    // The UTF-8 bytes are hashed, so non-ASCII text hashes the same way on every platform. toHex
    // yields ASCII only, which makes fromLatin1 exact.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

namespace {

QString htmlLines(const QString &text)
{
    // Escaping runs before the newline replacement; in the other order the inserted "<br>" would
    // itself be escaped into "&lt;br&gt;" and show as text.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return escaped;
}

QString fontStyle(const QFont &font)
{
    QString style;
    // The family is HTML-escaped before it goes inside the style attribute.
    if (!font.family().isEmpty())
        style += QStringLiteral("font-family:'%1';").arg(font.family().toHtmlEscaped());
    // Pixel size wins over point size. A font sized in points reports no positive pixel size and
    // takes the point branch. A font with neither size gets no font-size at all.
    if (font.pixelSize() > 0)
        style += QStringLiteral("font-size:%1px;").arg(font.pixelSize());
    else if (font.pointSizeF() > 0)
        style += QStringLiteral("font-size:%1pt;").arg(font.pointSizeF());
    // The weight is always written, as the numeric QFont::Weight value.
    style += QStringLiteral("font-weight:%1;").arg(int(font.weight()));
    if (font.italic())
        style += QStringLiteral("font-style:italic;");
    return style;
}

} // namespace

QString attributStrWithTargetStr(const QString &text, const QString &target, const QColor &color,
                                 const QFont &font)
{
    // An empty target is treated as absent because indexOf("") returns 0, which would put an empty
    // span at the start. Only the first occurrence is styled. Example: text "pay 12 now", target
    // "12" gives at = 4, then "pay ", the span "12", and mid(6) " now".
    const qsizetype at = target.isEmpty() ? -1 : text.indexOf(target);
    if (at < 0)
        return htmlLines(text);
    // Each piece is escaped on its own, so the span's own markup stays live while the text around
    // it cannot inject tags.
    return htmlLines(text.left(at)) +
           QStringLiteral("<span style=\"color:%1;%2\">").arg(color.name(QColor::HexRgb), fontStyle(font)) +
           htmlLines(target) + QStringLiteral("</span>") + htmlLines(text.mid(at + target.size()));
}

QString ignoreHTMLSpecialString(const QString &text)
{
    QString out = text;
    // The control characters are removed first, then the entities are decoded.
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    out.remove(QLatin1Char('\t'));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    // "&amp;" is decoded last, so "&amp;gt;" becomes "&gt;" and not ">". Each entity is decoded
    // only once.
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

QString ignoreDotNetSpecialString(const QString &text)
{
    // The depth counts the open elements. Characters are kept only inside an element, so text from
    // every nested element is concatenated and whitespace outside the root is dropped.
    QXmlStreamReader reader(text);
    QString content;
    int depth = 0;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            sawRoot = true;
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (depth > 0)
                content += reader.text();
            break;
        default:
            break;
        }
    }
    // Malformed input, or input with no element, such as the plain text "abc", gives an empty
    // string rather than partial content.
    if (reader.hasError() || !sawRoot)
        return {};
    // These removals act on the decoded text. A "<br>" here is one that was escaped in the XML,
    // since a literal unclosed <br> tag would have made the parse fail.
    content.remove(QLatin1Char('\\'));
    content.remove(QLatin1Char('\n'));
    content.remove(QLatin1String("<br>"));
    content.remove(QLatin1String("<p>"));
    return content;
}

QString urlCodingToUTF8(const QString &text)
{
    // The second argument is the set of characters left unescaped. Everything else is escaped as
    // its UTF-8 bytes, so "a b" becomes "a%20b" while "/", "?" and "#" stay. The result is ASCII,
    // which makes fromLatin1 exact.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!$&'()*+,-./:;=?@_~#")));
}

QString urlDecodingToUrlString(const QString &text)
{
    // "a%20b" becomes "a b". The decoded bytes are read as UTF-8.
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString stringByI18nDict(const QJsonObject &dict)
{
    // The language is read on each call, so a language switch applies at once.
    const QString language = CMManager::sharedCMManager().currentLanguage();
    // Only the current-language entry must be a text. The fallbacks test presence alone, and a
    // present entry that is not a text gives toString's empty string.
    if (dict.value(language).isString())
        return dict.value(language).toString();
    if (language == QLatin1String("chs") && dict.contains(QLatin1String("cht")))
        return dict.value(QLatin1String("cht")).toString();
    if (language == QLatin1String("cht") && dict.contains(QLatin1String("chs")))
        return dict.value(QLatin1String("chs")).toString();
    // With no "en" entry the result is empty.
    return dict.value(QLatin1String("en")).toString();
}

QJsonValue objectForQVKey(const QJsonObject &dict, const QString &key)
{
    const auto it = dict.constFind(key);
    // A missing key yields the text "" rather than an undefined value, so callers cannot tell a
    // missing key from an empty string. A present null is returned as null.
    return it != dict.constEnd() ? it.value() : QJsonValue(QString(QLatin1String("")));
}

QVariant objectForQVKey(const QVariantMap &dict, const QString &key)
{
    const auto it = dict.constFind(key);
    // As in the JSON overload, a missing key gives the text "" and a present value comes back
    // unchanged.
    return it != dict.constEnd() ? it.value() : QVariant(QString(QLatin1String("")));
}

} // namespace util
