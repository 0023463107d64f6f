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

// A figure that must show whole in its place, as the phone's label that adjusts its font size to fit the
// width: the label's font set to the largest pixel size from pixelSize down to minimumScale of it at which
// its text fits the width. Below that the text keeps the smallest size and ends in "…".
void fitFontToWidth(QLabel *label, int pixelSize, qreal width, qreal minimumScale = 0.5);

// Installs the rule for every label of the application (the window does this).
void installLabelRule();

} // namespace platform
