#pragma once

#include <QString>

namespace platform {

// Text from outside (the server's "msg", a name in a list) as a screen may show it: control characters other
// than the line break, unpaired surrogates and the marks that change the writing direction removed, and the
// text cut with "…" after maxChars characters or maxLines lines (-1: any number). Reads no further into the
// text than it keeps, so a text of megabytes costs no more than a short one.
QString shownText(const QString &text, int maxChars, int maxLines = -1);

} // namespace platform
