#pragma once

#include <QByteArray>
#include <QCborValue>
#include <QHash>
#include <QJsonValue>
#include <QStringList>

#include <vector>

// The rows of a long list kept small: each row as binary CBOR in which every object key is a number into
// one table of keys that all rows share, the rows back to back in blocks. A product row costs about a
// third of its JSON text this way; a parsed row costs several times that text. at() makes the row again,
// equal to the one appended.
class CompactRows final
{
public:
    void append(const QJsonValue &row);
    QJsonValue at(qsizetype index) const;
    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    void clear();

private:
    struct Row
    {
        quint32 block = 0;
        quint32 offset = 0;
        quint32 size = 0;
    };

    QCborValue pack(const QJsonValue &value);
    QJsonValue unpack(const QCborValue &value) const;

    QStringList m_keys;
    QHash<QString, qint64> m_keyNumbers;
    std::vector<QByteArray> m_blocks;
    std::vector<Row> m_rows;
};
