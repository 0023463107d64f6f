#include "Log.h"

Q_LOGGING_CATEGORY(lcQelux, "qelux", QtDebugMsg)
