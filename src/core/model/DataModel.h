#pragma once

#include <QJsonObject>
#include <QString>

// One row of a money record list ("data"."content" of the balance statement or the income records).
class DataModel final
{
public:
    QString nameStr() const { return m_nameStr; }
    void setNameStr(const QString &value) { m_nameStr = value; }
    QString cTimeStr() const { return m_cTimeStr; }
    void setCTimeStr(const QString &value) { m_cTimeStr = value; }
    QString moneyStr() const { return m_moneyStr; }
    void setMoneyStr(const QString &value) { m_moneyStr = value; }
    QString balanceStr() const { return m_balanceStr; }
    void setBalanceStr(const QString &value) { m_balanceStr = value; }

    // A balance-statement row: "type", "ctime", "status" followed by "money", "flow_asset".
    static DataModel fromBalanceRow(const QJsonObject &row);
    // An income-record row: "goods_name", "ctime", "status" followed by "money", "type".
    static DataModel fromIncomeRow(const QJsonObject &row);

private:
    QString m_nameStr;
    QString m_cTimeStr;
    QString m_moneyStr;
    QString m_balanceStr;
};
