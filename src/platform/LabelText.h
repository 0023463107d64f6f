#pragma once

#include <QString>

class QLabel;

namespace platform {

// Labels draw their text as the phone's do. A label that does not wrap shows one line: a text that does
// not fit its frame, or goes on past a line break, ends in "…" inside the frame, wherever it is aligned,
// and is never drawn beyond it. A label that wraps, shows markup, a picture or selectable text draws as Qt
// draws it. The label keeps its whole text; only what is drawn is shortened.

// The one line a plain label that does not wrap draws of its text; its whole text for any other label.
QString labelShownText(const QLabel *label);

// Installs the rule for every label of the application (the window does this).
void installLabelRule();

} // namespace platform
