#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QUrl>

class QAbstractButton;
class QLabel;

namespace testsupport {

// Small one-colour images for the image loading tests: a server serves them, and the colour a label shows
// tells which one arrived.

// An 8 x 8 PNG of one colour, as a server would send it.
QByteArray png(const QColor &color);
// A PNG of one colour and that size; 1 bit deep (black) when it is large, so that the test making it does
// not hold hundreds of megabytes.
QByteArray png(const QColor &color, const QSize &size);
// The grey image a view shows until its own arrives.
QPixmap placeholder();
// The colour the label shows, or an invalid colour while it shows nothing.
QColor shown(const QLabel &label);

// Counts, URL by URL, the answers the image loader has handled since this object was made: an answer of the
// shared connection pool counts once the loader's own handler of it has run.
class ImageAnswers final : public QObject
{
public:
    ImageAnswers();
    int count(const QUrl &url) const { return m_counts.value(url); }
    // Waits on the event loop until the URL has had that many answers.
    bool waitFor(const QUrl &url, int count = 1) const;

private:
    QHash<QUrl, int> m_counts;
};

// The client's requests for the URL that are under way in the shared connection pool.
int requestsUnderWay(const QUrl &url);

// True when the button's title, as drawn, reaches the button's left or right edge: a title cut by its
// bounds. Found by drawing the button with and without its title.
bool titleTouchesSides(QAbstractButton *button);

} // namespace testsupport
