#pragma once

#include <QJsonObject>
#include <QString>

// The logged-in user, in memory only: one instance per process, empty at launch until the start-up
// restore or a login fills it. Every field is text as the server sent it; a key the record lacked (or held
// null) leaves its field a null QString, so "absent" (isNull()) and "the empty text" stay apart.
class UserModel final
{
public:
    static UserModel &sharedModel();

    QString use_id() const { return m_use_id; }
    void setUse_id(const QString &value) { m_use_id = value; }
    QString use_parent_id() const { return m_use_parent_id; }
    void setUse_parent_id(const QString &value) { m_use_parent_id = value; }
    QString use_bank_id() const { return m_use_bank_id; }
    void setUse_bank_id(const QString &value) { m_use_bank_id = value; }
    QString use_username() const { return m_use_username; }
    void setUse_username(const QString &value) { m_use_username = value; }
    QString use_idcard() const { return m_use_idcard; }
    void setUse_idcard(const QString &value) { m_use_idcard = value; }
    // The empty text when no trading password is set; "1" (or any other value, null included) when one is.
    QString use_pay_pwd() const { return m_use_pay_pwd; }
    void setUse_pay_pwd(const QString &value) { m_use_pay_pwd = value; }
    QString use_asset() const { return m_use_asset; }
    void setUse_asset(const QString &value) { m_use_asset = value; }
    QString use_phone() const { return m_use_phone; }
    void setUse_phone(const QString &value) { m_use_phone = value; }
    QString use_is_buy() const { return m_use_is_buy; }
    void setUse_is_buy(const QString &value) { m_use_is_buy = value; }
    QString use_ictime() const { return m_use_ictime; }
    void setUse_ictime(const QString &value) { m_use_ictime = value; }
    QString use_mtime() const { return m_use_mtime; }
    void setUse_mtime(const QString &value) { m_use_mtime = value; }
    QString use_user_code() const { return m_use_user_code; }
    void setUse_user_code(const QString &value) { m_use_user_code = value; }
    // "1" for a broker, "0" otherwise.
    QString use_is_ecoman() const { return m_use_is_ecoman; }
    void setUse_is_ecoman(const QString &value) { m_use_is_ecoman = value; }
    QString use_user_remark() const { return m_use_user_remark; }
    void setUse_user_remark(const QString &value) { m_use_user_remark = value; }
    QString use_contacts_person() const { return m_use_contacts_person; }
    void setUse_contacts_person(const QString &value) { m_use_contacts_person = value; }
    QString use_contacts_phone() const { return m_use_contacts_phone; }
    void setUse_contacts_phone(const QString &value) { m_use_contacts_phone = value; }
    QString use_zip_code() const { return m_use_zip_code; }
    void setUse_zip_code(const QString &value) { m_use_zip_code = value; }
    QString use_address() const { return m_use_address; }
    void setUse_address(const QString &value) { m_use_address = value; }
    // The featured product's sold share (0 to 1), set by the home tab; never stored.
    float use_scale() const { return m_use_scale; }
    void setUse_scale(float value) { m_use_scale = value; }

    // A successful login: the seventeen keyed fields, each from its own key of the user record (the
    // record's safe form: a non-empty "pay_pwd" reads "1").
    void fillFromLoginRecord(const QJsonObject &record);
    // The start-up restore: only the thirteen fields from use_id to use_user_remark (not use_mtime), each
    // from its own key; the contact and address fields and use_scale are left alone.
    void restoreFromRecord(const QJsonObject &record);
    // The start-up restore from the stored "MYINFO" (an absent record leaves the thirteen fields null).
    void restoreFromStoredLogin();

    // Every field empty again, as in a process that has not logged anyone in.
    void clear() { *this = UserModel(); }

    // The record's value as a field holds it: text as it is, a number in its shortest form, a flag as
    // "1"/"0"; null for a missing key, null, an object or a list.
    static QString fieldText(const QJsonObject &record, const QString &key);

private:
    UserModel() = default;

    QString m_use_id;
    QString m_use_parent_id;
    QString m_use_bank_id;
    QString m_use_username;
    QString m_use_idcard;
    QString m_use_pay_pwd;
    QString m_use_asset;
    QString m_use_phone;
    QString m_use_is_buy;
    QString m_use_ictime;
    QString m_use_mtime;
    QString m_use_user_code;
    QString m_use_is_ecoman;
    QString m_use_user_remark;
    QString m_use_contacts_person;
    QString m_use_contacts_phone;
    QString m_use_zip_code;
    QString m_use_address;
    float m_use_scale = 0.0f;
};
