// The envelope of every server answer, and the log line the road writes for it.
#include "FuzzMain.h"

#include "core/net/LogMask.h"
#include "core/net/ResponseEnvelope.h"

#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonValue answer = fuzz::json(data, size);
    const QJsonObject object = answer.toObject();
    const int status = envelope::status(object);
    if (envelope::isSuccess(object) != (status == 0))
        __builtin_trap();
    envelope::status(object, QStringLiteral("state"));
    if (envelope::message(object).size() > 300)
        __builtin_trap();
    envelope::data(object);
    if (netlog::describe(answer).size() > 16100)
        __builtin_trap();
    return 0;
}
