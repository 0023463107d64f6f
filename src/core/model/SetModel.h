#pragma once

#include <QString>

// The settings list's copy of the account (from "Cas"/"GetUserInfo"): one instance per process, memory only,
// empty at launch. A field nobody set is a null QString.
class SetModel final
{
public:
    static SetModel &sharedModel();

    QString use_bank_id() const { return m_use_bank_id; }
    void setUse_bank_id(const QString &value) { m_use_bank_id = value; }
    QString use_phone() const { return m_use_phone; }
    void setUse_phone(const QString &value) { m_use_phone = value; }
    QString use_username() const { return m_use_username; }
    void setUse_username(const QString &value) { m_use_username = value; }
    QString use_address() const { return m_use_address; }
    void setUse_address(const QString &value) { m_use_address = value; }
    QString use_idcard() const { return m_use_idcard; }
    void setUse_idcard(const QString &value) { m_use_idcard = value; }
    QString use_bank_no() const { return m_use_bank_no; }
    void setUse_bank_no(const QString &value) { m_use_bank_no = value; }
    QString use_recommender() const { return m_use_recommender; }
    void setUse_recommender(const QString &value) { m_use_recommender = value; }

private:
    SetModel() = default;

    QString m_use_bank_id;
    QString m_use_phone;
    QString m_use_username;
    QString m_use_address;
    QString m_use_idcard;
    QString m_use_bank_no;
    QString m_use_recommender;
};
