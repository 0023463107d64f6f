#include "CompactRows.h"

#include <QCborArray>
#include <QCborMap>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Rows go into blocks of this size, so that a growing list never copies what it holds; a larger row has a
// block of its own.
constexpr qsizetype kBlockBytes = 64 * 1024;

// A text with half of a surrogate pair has no UTF-8 form; it keeps its UTF-16 as a byte string, which no
// JSON value is.
bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

QCborValue CompactRows::pack(const QJsonValue &value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        QCborMap map;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString key = it.key();
            auto known = m_keyNumbers.constFind(key);
            if (known == m_keyNumbers.constEnd()) {
                known = m_keyNumbers.insert(key, m_keys.size());
                m_keys.append(key);
            }
            map.insert(*known, pack(it.value()));
        }
        return map;
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        QCborArray packed;
        for (const QJsonValue &item : array)
            packed.append(pack(item));
        return packed;
    }
    if (value.isString()) {
        const QString text = value.toString();
        if (hasLoneSurrogate(text))
            return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    }
    return QCborValue::fromJsonValue(value);
}

QJsonValue CompactRows::unpack(const QCborValue &value) const
{
    if (value.isMap()) {
        const QCborMap map = value.toMap();
        QJsonObject object;
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(m_keys.at(it.key().toInteger()), unpack(it.value()));
        return object;
    }
    if (value.isArray()) {
        const QCborArray packed = value.toArray();
        QJsonArray array;
        for (const QCborValue &item : packed)
            array.append(unpack(item));
        return array;
    }
    if (value.isByteArray()) {
        const QByteArray utf16 = value.toByteArray();
        return QString(reinterpret_cast<const QChar *>(utf16.constData()), utf16.size() / 2);
    }
    return value.toJsonValue();
}

void CompactRows::append(const QJsonValue &row)
{
    // Floats only where they hold the number exactly, so that every row reads back as it came.
    const QByteArray bytes =
        pack(row).toCbor(QCborValue::EncodingOptions(QCborValue::UseFloat) | QCborValue::UseFloat16);
    if (m_blocks.empty() || m_blocks.back().size() + bytes.size() > m_blocks.back().capacity()) {
        if (!m_blocks.empty())
            m_blocks.back().squeeze();
        QByteArray block;
        block.reserve(qMax(kBlockBytes, bytes.size()));
        m_blocks.push_back(std::move(block));
    }
    QByteArray &block = m_blocks.back();
    m_rows.push_back({quint32(m_blocks.size() - 1), quint32(block.size()), quint32(bytes.size())});
    block.append(bytes);
}

QJsonValue CompactRows::at(qsizetype index) const
{
    if (index < 0 || index >= size())
        return QJsonValue(QJsonValue::Undefined);
    const Row &row = m_rows[size_t(index)];
    const QByteArray &block = m_blocks[row.block];
    return unpack(QCborValue::fromCbor(QByteArray::fromRawData(block.constData() + row.offset, row.size)));
}

void CompactRows::clear()
{
    m_keys.clear();
    m_keyNumbers.clear();
    m_blocks.clear();
    m_rows.clear();
}
