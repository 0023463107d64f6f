#pragma once

#include <QByteArray>
#include <QColor>
#include <QPixmap>

class QLabel;

namespace testsupport {

// Small one-colour images for the image loading tests: a server serves them, and the colour a label shows
// tells which one arrived.

// An 8 x 8 PNG of one colour, as a server would send it.
QByteArray png(const QColor &color);
// The grey image a view shows until its own arrives.
QPixmap placeholder();
// The colour the label shows, or an invalid colour while it shows nothing.
QColor shown(const QLabel &label);

} // namespace testsupport
