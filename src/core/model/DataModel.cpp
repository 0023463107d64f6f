/*
 * Maps a server row onto DataModel's four text fields. The two factories differ only in which keys
 * fill the name and the last field.
 */
#include "DataModel.h"

#include "core/util/JsonReaders.h"

namespace {

QString signedMoney(const QJsonObject &row)
{
    // Joins the two texts with nothing between them: status "+" and money "100.00" give "+100.00".
    return json::text(row, QStringLiteral("status")) + json::text(row, QStringLiteral("money"));
}

} // namespace

DataModel DataModel::fromBalanceRow(const QJsonObject &row)
{
    DataModel model;
    model.m_nameStr = json::text(row, QStringLiteral("type"));
    model.m_cTimeStr = json::text(row, QStringLiteral("ctime"));
    model.m_moneyStr = signedMoney(row);
    model.m_balanceStr = json::text(row, QStringLiteral("flow_asset"));
    return model;
}

DataModel DataModel::fromIncomeRow(const QJsonObject &row)
{
    DataModel model;
    model.m_nameStr = json::text(row, QStringLiteral("goods_name"));
    model.m_cTimeStr = json::text(row, QStringLiteral("ctime"));
    model.m_moneyStr = signedMoney(row);
    // For income rows the last field holds "type", not a balance.
    model.m_balanceStr = json::text(row, QStringLiteral("type"));
    return model;
}
