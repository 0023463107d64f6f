#include "Log.h"

#include <QRegularExpression>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcQelux, "qelux", QtDebugMsg)

namespace platform {

namespace {

QtMessageHandler previousHandler = nullptr;
// Set when the handler before the filter is Qt's own with its default format: the filter then writes the
// line itself, as that handler would, without its formatting machinery and stdio in between.
bool writesLikeQt = false;

// The message in the locale's 8-bit encoding, by the encoder QString::toLocal8Bit() uses (a lone surrogate
// becomes the replacement character), up to its first NUL, straight onto line: no copy of the message, and
// runs of ASCII, most of a logged answer, go many characters at a time.
void appendLocal8Bit(QByteArray &line, QStringView message)
{
    thread_local QStringEncoder encoder(QStringEncoder::System, QStringEncoder::Flag::Stateless);
    const qsizetype start = line.size();
    // Room for the longest encoding; the room is not filled first, and is cut to what was written.
    line.resize(start + encoder.requiredSpace(message.size()));
    char *const begin = line.data() + start;
    const char *const end = encoder.appendToBuffer(begin, message);
    const void *nul = std::memchr(begin, 0, size_t(end - begin));
    line.resize((nul ? static_cast<const char *>(nul) : end) - line.constData());
}

// What Qt's own handler prints for a message of this category: "category: message" (the message up to its
// first NUL, as printf's %s ends there), then a newline, in the locale's 8-bit encoding (UTF-8 on this
// platform). The line leaves in one write, at once, so that a crash right after it loses nothing.
void writeLine(const QMessageLogContext &context, const QString &message)
{
    const bool named = context.category && std::strcmp(context.category, "default") != 0;
    // Nothing to print: Qt's format comes out null and its handler prints no line at all.
    if (!named && message.isNull())
        return;
    // One buffer per thread, kept from line to line: a line costs no allocation but its text's encoding.
    thread_local QByteArray line;
    line.resize(0);
    if (named) {
        const char *category = context.category;
        const bool ascii =
            std::all_of(category, category + std::strlen(category), [](char c) { return uchar(c) < 0x80; });
        if (ascii)
            line.append(category);
        else
            line.append(QString::fromLatin1(category).toLocal8Bit().constData());
        line.append(": ");
    }
    appendLocal8Bit(line, message);
    line.push_back('\n');
    const char *data = line.constData();
    size_t left = size_t(line.size());
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        data += written;
        left -= size_t(written);
    }
    // A rare long line does not keep its memory for the rest of the thread's life.
    constexpr qsizetype kKeptCapacity = 16 * 1024;
    if (line.capacity() > kKeptCapacity)
        line = QByteArray();
}

void filterMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString kept = loggable(message);
    if (writesLikeQt)
        writeLine(context, kept);
    else if (previousHandler)
        previousHandler(type, context, kept);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, kept)));
}

// True when Qt formats every kind of message as it does by default: "category: message", or the message
// alone in the default category. A pattern set in QT_MESSAGE_PATTERN or by the program shows here.
bool qtFormatsPlainly()
{
    if (qEnvironmentVariableIsSet("QT_MESSAGE_PATTERN"))
        return false;
    const QString probe = QStringLiteral("probe");
    for (const QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg, QtFatalMsg}) {
        const QMessageLogContext named(nullptr, 0, nullptr, "qelux");
        const QMessageLogContext unnamed(nullptr, 0, nullptr, "default");
        if (qFormatLogMessage(type, named, probe) != QLatin1String("qelux: probe") ||
            qFormatLogMessage(type, unnamed, probe) != probe)
            return false;
    }
    return true;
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
    // Qt hands back its own handler when none was installed: the second call shows which one that is.
    const QtMessageHandler before = qInstallMessageHandler(nullptr);
    const QtMessageHandler qtOwn = qInstallMessageHandler(filterMessage);
    previousHandler = before;
    writesLikeQt = before == qtOwn && qtFormatsPlainly();
}

} // namespace platform
