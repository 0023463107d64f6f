#include "Log.h"

#include <QRegularExpression>

#include <cstdio>

Q_LOGGING_CATEGORY(lcQelux, "qelux", QtDebugMsg)

namespace platform {

namespace {

QtMessageHandler previousHandler = nullptr;

void filterMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString kept = loggable(message);
    if (previousHandler)
        previousHandler(type, context, kept);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, kept)));
}

} // namespace

QString loggable(const QString &message)
{
    // scheme://user:password@host: the authority's user information ends at its last "@", before the path.
    static const QRegularExpression userInfo(
        QStringLiteral("\\b([A-Za-z][A-Za-z0-9+.-]*://)[^\\s/?#\"'<>]*@"));
    // Most lines hold no URL with user information: they pass as they are, without a copy.
    const bool mayHoldUserInfo = message.contains(QLatin1Char('@')) && message.contains(QLatin1String("://"));
    if (!mayHoldUserInfo && message.size() <= kLogMessageMaxChars)
        return message;
    QString text = message.size() > kLogMessageMaxChars ? message.left(kLogMessageMaxChars) : message;
    if (mayHoldUserInfo)
        text.replace(userInfo, QStringLiteral("\\1"));
    if (message.size() > kLogMessageMaxChars)
        text += QStringLiteral("… (%1 more characters)").arg(message.size() - kLogMessageMaxChars);
    return text;
}

void logInfo(const QString &line)
{
    const QMessageLogContext context(nullptr, 0, nullptr, lcQelux().categoryName());
    qt_message_output(QtInfoMsg, context, line);
}

void installLogFilter()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(filterMessage);
}

} // namespace platform
