/*
 * Turns the answer of the bound-card request into card records. fromJson copies each named field
 * of one record as text. cardsOf takes the envelope's data as a list and keeps only its object
 * entries, and firstOf takes the first card of that list.
 */
#include "BankCardRecord.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"

#include <QJsonArray>

BankCardRecord BankCardRecord::fromJson(const QJsonObject &record)
{
    BankCardRecord card;
    card.m_bank_name = json::shownText(record, QStringLiteral("bank_name"));
    card.m_bank_no = json::shownText(record, QStringLiteral("bank_no"));
    // The logo is the only field read with json::text; every other field goes through
    // json::shownText.
    card.m_link = json::text(record, QStringLiteral("link"));
    card.m_phonebankcard = json::shownText(record, QStringLiteral("phonebankcard"));
    card.m_quota = json::shownText(record, QStringLiteral("quota"));
    card.m_quotaone = json::shownText(record, QStringLiteral("quotaone"));
    card.m_quotaday = json::shownText(record, QStringLiteral("quotaday"));
    card.m_quotamonth = json::shownText(record, QStringLiteral("quotamonth"));
    card.m_quotanum = json::shownText(record, QStringLiteral("quotanum"));
    return card;
}

QList<BankCardRecord> BankCardRecord::cardsOf(const QJsonObject &answer)
{
    QList<BankCardRecord> cards;
    const QJsonArray data = json::list(envelope::data(answer));
    // Entries that are not objects are skipped, so a list holding two records and a number yields
    // two cards.
    for (const QJsonValue &entry : data) {
        if (entry.isObject())
            cards.append(fromJson(entry.toObject()));
    }
    return cards;
}

std::optional<BankCardRecord> BankCardRecord::firstOf(const QJsonObject &answer)
{
    const QList<BankCardRecord> cards = cardsOf(answer);
    // No card in the answer gives nullopt rather than an empty record.
    if (cards.isEmpty())
        return std::nullopt;
    return cards.first();
}
