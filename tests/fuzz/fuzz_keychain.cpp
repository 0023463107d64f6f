// The keychain file: any bytes, every item read to its value.
#include "FuzzMain.h"

#include "core/util/KeyChain.h"

#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonObject items = KeyChain::itemsFromBytes(fuzz::bytes(data, size));
    for (auto it = items.begin(); it != items.end(); ++it) {
        const QVariant value = KeyChain::valueOfItem(it.value());
        // Only a text or a dictionary of texts ever comes out.
        if (value.isValid() && value.typeId() != QMetaType::QString &&
            value.typeId() != QMetaType::QVariantMap)
            __builtin_trap();
    }
    return 0;
}
