// The readers that turn any JSON value into what a screen needs, over every value of an answer.
#include "FuzzMain.h"

#include "core/util/JsonReaders.h"
#include "core/util/Money.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

void readAll(const QJsonValue &value, int depth)
{
    json::text(value);
    json::integer(value);
    json::number(value);
    json::isNumeric(value);
    // An amount is a value in whole fen or none: never a figure that shows as garbage.
    const Money money = Money::fromServer(value);
    if (!money.isValue() && money.toText() != QLatin1String("0.00"))
        __builtin_trap();
    if (money.isValue() && Money::fromText(money.toText()) != money)
        __builtin_trap();
    if (json::shownText(value).size() > json::kLabelMaxChars)
        __builtin_trap();
    if (value.isString())
        json::leadingNumber(value.toString());
    if (depth > 64)
        return;
    const QJsonObject object = json::object(value);
    for (auto it = object.begin(); it != object.end(); ++it) {
        json::text(object, it.key());
        json::shownText(object, it.key(), 5, 1);
        readAll(it.value(), depth + 1);
    }
    for (const QJsonValue &item : json::list(value))
        readAll(item, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readAll(fuzz::json(data, size), 0);
    // Any text, not only JSON's, may reach the number reader.
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    json::leadingNumber(text);
    // A typed text holds an amount exactly when it starts with a number; one that does not is above nothing.
    const TypedMoney typed(text);
    if (typed.money().isValue() != typed.isValue())
        __builtin_trap();
    if (typed.isValue() && typed.isAbove(typed.money()) != typed.hasMoreThanFen())
        __builtin_trap();
    if (!typed.isValue() && (typed.hasMoreThanFen() || typed.isAbove(Money::fromFen(0))))
        __builtin_trap();
    return 0;
}
