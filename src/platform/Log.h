#pragma once

#include <QLoggingCategory>
#include <QString>

// The client's log goes to stderr through Qt's logging, so tests can capture it with a message handler.
Q_DECLARE_LOGGING_CATEGORY(lcQelux)

namespace platform {

// The longest message the log keeps whole; a longer one keeps this much and says how much was left out.
constexpr int kLogMessageMaxChars = 20000;

// A message as the log may keep it: every URL in it without user information (a password given in an
// endpoint), and cut to kLogMessageMaxChars.
QString loggable(const QString &message);

// Writes a finished line to the log at info level, as qCInfo(lcQelux) does, without a stream built around
// it. The caller asks lcQelux().isInfoEnabled() first, so that a line nobody writes is never built.
void logInfo(const QString &line);

// Makes every message of the process pass through loggable() on its way to the handler that was installed
// before (stderr, as a rule). The program calls it once, first thing, after any message pattern of its own:
// in front of Qt's own handler with Qt's default format, the filter writes each line to stderr itself, byte
// for byte as Qt would, in one write.
void installLogFilter();

} // namespace platform
