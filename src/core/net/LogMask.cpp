#include "LogMask.h"

#include "platform/ShownText.h"

#include <QCborMap>
#include <QCborValue>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include <iterator>

namespace netlog {

namespace {

// Parts of the server's key names ("pay_pwd", "idcard", "bank_no", "card_no", "token", ...).
const char *const kSensitive[] = {"pwd",      "passw",    "idcard",  "id_card",      "identity", "card_no",
                                  "cardno",   "card_num", "cardnum", "bank_no",      "bankno",   "bank_card",
                                  "bankcard", "secret",   "token",   "bank_account", "session",  "cookie"};

// Parts of the key names that hold a phone number ("phone", "contacts_phone", "mobile", "tel") or a
// referrer, who is named by one: shown with all but their first 3 and last 4 characters masked.
const char *const kPhone[] = {"phone", "mobile", "recommender", "referrer"};
// Whole key words that hold one too ("tel", "user_tel"); as parts they would catch "hotel", "intel".
const char *const kPhoneWords[] = {"tel"};
// Parts of the key names that hold whom and where a person is: names, addresses, contact details.
const char *const kPersonal[] = {"username", "user_name", "realname", "real_name", "truename", "true_name",
                                 "nickname", "nick_name", "person",   "holder",    "addr",     "zip",
                                 "postcode", "post_code", "mail",     "qq",        "wechat",   "weixin"};

const QString kMask = QStringLiteral("******");

bool containsAny(const QString &lower, const char *const *parts, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (lower.contains(QLatin1String(parts[i])))
            return true;
    }
    return false;
}

// What a key's value is to the log: whole, masked whole, or a phone number (or a list of them).
enum class KeyKind { Plain, Sensitive, Phone, Personal };

KeyKind kindFromName(const QString &key)
{
    const QString lower = key.toLower();
    if (containsAny(lower, kSensitive, std::size(kSensitive)))
        return KeyKind::Sensitive;
    if (containsAny(lower, kPhone, std::size(kPhone)))
        return KeyKind::Phone;
    for (const QStringView word : QStringView(lower).split(QLatin1Char('_'))) {
        for (const char *phoneWord : kPhoneWords) {
            if (word == QLatin1String(phoneWord))
                return KeyKind::Phone;
        }
    }
    if (containsAny(lower, kPersonal, std::size(kPersonal)))
        return KeyKind::Personal;
    return KeyKind::Plain;
}

// The server names its keys from a small set, so each name is sorted once; a server that makes up names
// without end fills the memo to its bound, and the names past it are sorted each time.
KeyKind kindOf(const QString &key)
{
    constexpr qsizetype kMemoBound = 1024;
    thread_local QHash<QString, KeyKind> memo;
    const auto known = memo.constFind(key);
    if (known != memo.constEnd())
        return *known;
    const KeyKind kind = kindFromName(key);
    if (memo.size() < kMemoBound)
        memo.insert(key, kind);
    return kind;
}

// The first 3 and the last 4 characters, the others as "*": "138****8000". 7 characters or fewer are all
// stars.
QString maskedPhone(const QString &text)
{
    const QString phone = text.trimmed();
    if (phone.size() <= 7)
        return QString(phone.size(), QLatin1Char('*'));
    return phone.left(3) + QString(phone.size() - 7, QLatin1Char('*')) + phone.right(4);
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A mainland mobile number standing alone in a text ("已发送至13800138000"): a run of exactly 11 digits
// that starts with 1 and then 3 to 9 keeps its first 3 and last 4.
QString maskedPhonesIn(const QString &text)
{
    QString masked;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        if (!isAsciiDigit(text.at(i))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < size && isAsciiDigit(text.at(end)))
            ++end;
        if (end - i == 11 && text.at(i) == QLatin1Char('1') && text.at(i + 1) >= QLatin1Char('3')) {
            if (masked.isNull())
                masked = text;
            masked.replace(i + 3, 4, QStringLiteral("****"));
        }
        i = end;
    }
    return masked.isNull() ? text : masked;
}

QJsonValue maskedPhoneValue(const QJsonValue &value)
{
    if (value.isString())
        return maskedPhone(value.toString());
    if (value.isDouble())
        return maskedPhone(QString::number(value.toDouble(), 'f', 0));
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = maskedPhoneValue(*it);
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = maskedPhoneValue(it.value());
        return object;
    }
    return value;
}

// A logged text value keeps its first 500 characters; a whole logged answer its first 16,000.
constexpr int kValueMaxChars = 500;
constexpr int kLogMaxChars = 16000;

// Characters that shownText() passes as they are: printable ASCII, CJK ideographs and punctuation, and
// the full-width forms.
bool isPlainShown(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0x7f) || (u >= 0x3000 && u <= 0x303f) || (u >= 0x4e00 && u <= 0x9fff) ||
           (u >= 0xff00 && u <= 0xffef);
}

QString maskedText(const QString &text)
{
    // Most texts of an answer hold no run of 11 digits and nothing that shownText() would change: one look
    // shows it, and they are kept as they are.
    if (text.size() <= kValueMaxChars) {
        qsizetype digits = 0;
        bool plain = true;
        for (const QChar c : text) {
            if (isAsciiDigit(c)) {
                ++digits;
                continue;
            }
            if (digits == 11 || !isPlainShown(c)) {
                plain = false;
                break;
            }
            digits = 0;
        }
        if (plain && digits != 11)
            return text;
    }
    const QString masked = maskedPhonesIn(text);
    // Most texts of an answer are shown whole and unchanged: they are kept without a copy.
    if (masked.size() <= kValueMaxChars && std::all_of(masked.begin(), masked.end(), isPlainShown))
        return masked;
    return platform::shownText(masked, kValueMaxChars);
}

// Hands text to out quoted with JSON's escapes, as QJsonDocument writes a text, in pieces; a lone surrogate
// is escaped too.
template<typename Out> void writeQuoted(QStringView text, Out &&out)
{
    static const char16_t kHex[] = u"0123456789abcdef";
    out(u"\"");
    qsizetype plain = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        // Most characters go as they are: no quote, backslash, control character or surrogate.
        if (c >= 0x20 && c != u'"' && c != u'\\' && !QChar::isSurrogate(c))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        out(text.sliced(plain, i - plain));
        plain = i + 1;
        switch (c) {
        case u'"':
            out(u"\\\"");
            break;
        case u'\\':
            out(u"\\\\");
            break;
        case u'\b':
            out(u"\\b");
            break;
        case u'\f':
            out(u"\\f");
            break;
        case u'\n':
            out(u"\\n");
            break;
        case u'\r':
            out(u"\\r");
            break;
        case u'\t':
            out(u"\\t");
            break;
        default: {
            const char16_t unicode[] = {
                u'\\',        u'u', kHex[(c >> 12) & 0xf], kHex[(c >> 8) & 0xf], kHex[(c >> 4) & 0xf],
                kHex[c & 0xf]};
            out(QStringView(unicode, 6));
            break;
        }
        }
    }
    out(text.sliced(plain));
    out(u"\"");
}

// A key as the log writes it - quoted, escaped and followed by ": " - and what its value is to the log. Kept
// per name with the same bound as kindOf().
struct KeyText
{
    KeyKind kind = KeyKind::Plain;
    QString written;
};

const KeyText &keyText(const QString &key)
{
    constexpr qsizetype kMemoBound = 1024;
    thread_local QHash<QString, KeyText> memo;
    const auto known = memo.constFind(key);
    if (known != memo.constEnd())
        return *known;
    KeyText text;
    text.kind = kindOf(key);
    writeQuoted(key, [&text](QStringView part) { text.written.append(part); });
    text.written.append(QLatin1String(": "));
    if (memo.size() < kMemoBound)
        return *memo.insert(key, text);
    thread_local KeyText unkept;
    unkept = text;
    return unkept;
}

// The key last seen at a place of an answer - its object's depth and the key's place among its members:
// the answers of one action, and the rows of a list, have the same keys in the same places, which are then
// known without their text being made again. Each place keeps its own copy of the key, not the answer.
struct KeySlot
{
    QCborValue key;
    KeyText text;
};

const KeyText &keyAt(const QCborValue &key, const QJsonObject::const_iterator &member, int depth,
                     qsizetype place)
{
    constexpr size_t kSlots = 256;
    thread_local std::array<KeySlot, kSlots> slots;
    KeySlot &slot = slots[size_t(64 * qsizetype(depth) + place) % kSlots];
    if (slot.key.isString() && key == slot.key)
        return slot.text;
    const QString name = member.key();
    slot.text = keyText(name);
    slot.key = QCborValue(name);
    return slot.text;
}

// Writes a value as QJsonDocument's indented JSON, masked on the way, straight into the logged text: no
// masked copy of the answer, no UTF-8 round trip, and nothing kept past the log's bound, whose overflow
// is only counted.
class MaskedWriter
{
public:
    // Writes after lead, which the bound does not count, into this thread's buffer: the buffer keeps its
    // memory from answer to answer, and each text taken from it is one allocation of its own size.
    MaskedWriter(qsizetype limit, QStringView lead) : m_limit(limit), m_text(buffer())
    {
        m_text.clear();
        m_text.append(reinterpret_cast<const char16_t *>(lead.utf16()), size_t(lead.size()));
        m_lead = qsizetype(m_text.size());
    }

    ~MaskedWriter()
    {
        // A rare long answer does not keep its memory for the rest of the thread's life.
        constexpr size_t kKeptCapacity = 4096;
        if (m_text.capacity() > kKeptCapacity)
            std::u16string().swap(m_text);
    }

    // How a value is masked: as masked() does, or as a phone number under a phone key.
    enum class Mode { Plain, Phone };

    void value(const QJsonValue &value, int indent, Mode mode)
    {
        switch (value.type()) {
        case QJsonValue::Object:
            object(value.toObject(), indent, mode);
            break;
        case QJsonValue::Array:
            array(value.toArray(), indent, mode);
            break;
        case QJsonValue::String:
            string(mode == Mode::Phone ? maskedPhone(value.toString()) : maskedText(value.toString()));
            break;
        case QJsonValue::Double:
            if (mode == Mode::Phone)
                string(maskedPhone(QString::number(value.toDouble(), 'f', 0)));
            else
                number(value);
            break;
        case QJsonValue::Bool:
            put(value.toBool() ? QLatin1String("true") : QLatin1String("false"));
            break;
        default:
            put(QLatin1String("null"));
            break;
        }
    }

    QString text() const
    {
        // One text per thread, handed out shared: once the line made of it is written and dropped, the next
        // answer's text takes its memory again. One still held elsewhere is left alone, as a copy would be.
        thread_local QString text;
        constexpr qsizetype kKeptCapacity = 4096;
        if (text.capacity() > kKeptCapacity)
            text = QString();
        text.resize(qsizetype(m_text.size()));
        std::copy(m_text.begin(), m_text.end(), reinterpret_cast<char16_t *>(text.data()));
        if (m_total <= m_limit)
            return text;
        return text + QStringLiteral("… (%1 more characters)").arg(m_total - m_limit);
    }

private:
    void object(const QJsonObject &object, int indent, Mode mode)
    {
        put(u'{');
        // The same members seen as a CBOR map, which shares the object's data, for keys without copies.
        const QCborMap keys = QCborMap::fromJsonObject(object);
        auto keyRef = keys.constBegin();
        qsizetype place = 0;
        for (auto it = object.begin(); it != object.end(); ++it, ++keyRef, ++place) {
            newLine(indent + 1, it != object.begin());
            const KeyText &key = keyAt(keyRef.key(), it, indent, place);
            put(key.written);
            const QJsonValue item = it.value();
            // Whatever a masked key holds - a text, a number, a list of cards, an object - is masked whole.
            const KeyKind kind = mode == Mode::Plain && !item.isNull() ? key.kind : KeyKind::Plain;
            if (kind == KeyKind::Sensitive || kind == KeyKind::Personal)
                string(kMask);
            else
                value(item, indent + 1, kind == KeyKind::Phone ? Mode::Phone : mode);
        }
        newLine(indent, false);
        put(u'}');
    }

    void array(const QJsonArray &array, int indent, Mode mode)
    {
        put(u'[');
        for (qsizetype i = 0; i < array.size(); ++i) {
            newLine(indent + 1, i > 0);
            value(array.at(i), indent + 1, mode);
        }
        newLine(indent, false);
        put(u']');
    }

    // As QJsonDocument writes a number: an integer whole, anything else in its shortest form, and what is
    // not finite as null.
    void number(const QJsonValue &value)
    {
        const QCborValue number = QCborValue::fromJsonValue(value);
        if (number.isInteger()) {
            char digits[24];
            const auto written = std::to_chars(digits, digits + sizeof digits, number.toInteger());
            put(QLatin1String(digits, written.ptr - digits));
            return;
        }
        const double d = value.toDouble();
        if (std::isfinite(d))
            put(QString::number(d, 'g', QLocale::FloatingPointShortest));
        else
            put(QLatin1String("null"));
    }

    // Quoted with JSON's escapes, as QJsonDocument writes a text; a lone surrogate is escaped too.
    void string(QStringView text)
    {
        writeQuoted(text, [this](QStringView part) { put(part); });
    }

    // A line break, after a comma when asked, and the next line's indent: one piece while the indent is
    // short.
    void newLine(int indent, bool comma)
    {
        static const std::u16string kBreak = u",\n" + std::u16string(64, u' ');
        const qsizetype width = 4 * qsizetype(indent);
        const QStringView lines(kBreak);
        if (width <= 64) {
            put(comma ? lines.first(2 + width) : lines.sliced(1, 1 + width));
            return;
        }
        put(comma ? lines.first(2) : lines.sliced(1, 1));
        for (qsizetype left = width; left > 0; left -= 64)
            put(lines.sliced(2, qMin<qsizetype>(left, 64)));
    }

    // Kept while within the bound; past it only counted.
    qsizetype room() const { return m_limit - (qsizetype(m_text.size()) - m_lead); }

    template<typename Text> void put(const Text &text)
    {
        const QStringView view(text);
        const qsizetype kept = qMin(room(), view.size());
        if (kept > 0)
            m_text.append(reinterpret_cast<const char16_t *>(view.utf16()), size_t(kept));
        m_total += view.size();
    }
    void put(QLatin1String text)
    {
        const qsizetype kept = qMin(room(), text.size());
        for (qsizetype i = 0; i < kept; ++i)
            m_text.push_back(char16_t(uchar(text.data()[i])));
        m_total += text.size();
    }
    void put(char16_t c)
    {
        if (room() > 0)
            m_text.push_back(c);
        ++m_total;
    }

    static std::u16string &buffer()
    {
        thread_local std::u16string text;
        return text;
    }

    const qsizetype m_limit;
    std::u16string &m_text;
    qsizetype m_lead = 0;
    qsizetype m_total = 0;
};

} // namespace

bool isSensitiveKey(const QString &key)
{
    return containsAny(key.toLower(), kSensitive, std::size(kSensitive));
}

QJsonValue masked(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Whatever a masked key holds - a text, a number, a list of cards, an object - is masked whole.
            if (it.value().isNull())
                continue;
            switch (kindOf(it.key())) {
            case KeyKind::Sensitive:
            case KeyKind::Personal:
                it.value() = kMask;
                break;
            case KeyKind::Phone:
                it.value() = maskedPhoneValue(it.value());
                break;
            case KeyKind::Plain:
                it.value() = masked(it.value());
                break;
            }
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = masked(*it);
        return array;
    }
    if (value.isString())
        return maskedText(value.toString());
    return value;
}

QString describe(const QJsonValue &value, QStringView lead)
{
    if (value.isObject() || value.isArray()) {
        MaskedWriter writer(kLogMaxChars, lead);
        writer.value(value, 0, MaskedWriter::Mode::Plain);
        return writer.text();
    }
    QString text = masked(value).toVariant().toString();
    if (text.size() > kLogMaxChars)
        text = text.left(kLogMaxChars) +
               QStringLiteral("… (%1 more characters)").arg(text.size() - kLogMaxChars);
    return lead.isEmpty() ? text : lead.toString() + text;
}

QString describeAnswer(const QString &app, const QString &action, const QJsonObject &answer, QStringView lead)
{
    if (app == QLatin1String("Pay") && action == QLatin1String("Certificate") &&
        answer.contains(QStringLiteral("data"))) {
        QJsonObject shown = answer;
        shown.insert(QStringLiteral("data"), kMask);
        return describe(shown, lead);
    }
    return describe(answer, lead);
}

} // namespace netlog
