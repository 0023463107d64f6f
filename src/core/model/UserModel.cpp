/*
 * Fills the process's single logged-in user from a JSON user record, at login or at start-up.
 * restoreFromRecord reads thirteen keys through the record's safe form. fillFromLoginRecord runs
 * it and then adds the four contact and address keys, and restoreFromStoredLogin feeds it the
 * stored record.
 */
#include "UserModel.h"

#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"

UserModel &UserModel::sharedModel()
{
    static UserModel model;
    return model;
}

// Only text, numbers and flags become field text, with numbers and flags going through json::text;
// a missing key, null, object or list gives a null QString, so absent stays apart from empty.
QString UserModel::fieldText(const QJsonObject &record, const QString &key)
{
    const QJsonValue value = record.value(key);
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return json::text(value);
    default:
        return {};
    }
}

void UserModel::restoreFromRecord(const QJsonObject &stored)
{
    const QJsonObject record = util::safeLoginRecord(stored);
    m_use_id = fieldText(record, QStringLiteral("userid"));
    m_use_parent_id = fieldText(record, QStringLiteral("parent_id"));
    m_use_bank_id = fieldText(record, QStringLiteral("bank_id"));
    m_use_username = fieldText(record, QStringLiteral("username"));
    m_use_idcard = fieldText(record, QStringLiteral("idcard"));
    m_use_pay_pwd = fieldText(record, QStringLiteral("pay_pwd"));
    m_use_asset = fieldText(record, QStringLiteral("asset"));
    m_use_phone = fieldText(record, QStringLiteral("phone"));
    m_use_is_buy = fieldText(record, QStringLiteral("is_buy"));
    m_use_ictime = fieldText(record, QStringLiteral("ictime"));
    m_use_user_code = fieldText(record, QStringLiteral("user_code"));
    m_use_is_ecoman = fieldText(record, QStringLiteral("is_ecoman"));
    m_use_user_remark = fieldText(record, QStringLiteral("user_remark"));
}

void UserModel::fillFromLoginRecord(const QJsonObject &record)
{
    restoreFromRecord(record);
    // These four keys are read from record as passed, not its safe form; use_mtime and use_scale
    // keep whatever they held.
    m_use_contacts_person = fieldText(record, QStringLiteral("contacts_person"));
    m_use_contacts_phone = fieldText(record, QStringLiteral("contacts_phone"));
    m_use_zip_code = fieldText(record, QStringLiteral("zip_code"));
    m_use_address = fieldText(record, QStringLiteral("address"));
}

void UserModel::restoreFromStoredLogin()
{
    restoreFromRecord(util::storedLoginRecord());
}
