/*
 * Installs a Qt message handler that drops every log message.
 */
#include "FuzzMain.h"

#include <QtGlobal>

namespace fuzz {

void silenceLog()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace fuzz
