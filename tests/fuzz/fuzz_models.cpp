// The models filled from answers: the login record (and what the device keeps of it) and the record rows.
#include "FuzzMain.h"

#include "core/model/DataModel.h"
#include "core/model/UserModel.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"

#include <QJsonArray>
#include <QJsonObject>

// The log is silenced once, before any input is run.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

// The input, parsed as JSON, goes through the row readers and the login-record readers. Only a
// stored login record of more than 17 keys traps; the other calls must simply not crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonValue answer = fuzz::json(data, size);
    // Rows come from data.content; an input that is not an object gives an empty object and no
    // rows.
    const QJsonArray rows =
        json::list(json::object(answer.toObject(), QStringLiteral("data")), QStringLiteral("content"));
    for (const QJsonValue &row : rows) {
        DataModel::fromBalanceRow(json::object(row));
        DataModel::fromIncomeRow(json::object(row));
    }
    // When data is a list, its first entry is taken as the login record.
    const QJsonObject record = json::object(json::list(answer.toObject(), QStringLiteral("data")).at(0));
    UserModel::sharedModel().fillFromLoginRecord(record);
    // The whole answer is also given to the same filler as a login record.
    UserModel::sharedModel().fillFromLoginRecord(answer.toObject());
    const QJsonObject stored = util::storedLoginRecordOf(answer.toObject());
    if (stored.size() > 17)
        __builtin_trap();
    util::safeLoginRecord(answer.toObject());
    return 0;
}
