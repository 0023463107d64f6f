#pragma once

#include <QLoggingCategory>

// The client's log goes to stderr through Qt's logging, so tests can capture it with a message handler.
Q_DECLARE_LOGGING_CATEGORY(lcQelux)
