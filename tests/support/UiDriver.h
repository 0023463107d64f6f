#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace platform {
class AlertView;
class ActionSheet;
class ScrollView;
class TableView;
class TableViewCell;
class WebView;
class Window;
} // namespace platform

namespace testsupport {

// Drives the client as a user would: finds widgets by their text or object name, taps with real mouse
// events delivered through the window (so whatever covers a widget gets the tap instead), types with real
// key events, reads and taps the visible alert, moves the virtual clock and saves screenshots.
class UiDriver final
{
public:
    static platform::Window *window();

    // Visible widgets only; the last match in paint order (the top-most) wins.
    static QWidget *findByText(const QString &text, QWidget *root = nullptr);
    static QWidget *findByName(const QString &objectName, QWidget *root = nullptr);
    static QList<QWidget *> findAllByText(const QString &text, QWidget *root = nullptr);
    // The text a widget shows: a label's, a button's, a line edit's.
    static QString textOf(const QWidget *widget);
    static bool isShown(const QWidget *widget);

    // Taps the centre of the widget through its window. True when the tap reached the widget (or one
    // of its children), false when something covered it or it is not on screen.
    static bool tap(QWidget *widget);
    static bool tap(QWidget *widget, const QPoint &localPos);
    static bool tapText(const QString &text);
    // A drag as a finger makes it: press at from, move in steps (the clock advancing msPerStep before
    // each move, so a fast drag flings), hold still for holdMs (a finger that stops before it lets go
    // flings nothing), release at to. Positions are in the widget's coordinates.
    static void drag(QWidget *widget, const QPoint &from, const QPoint &to, int steps = 8,
                     qint64 msPerStep = 16, qint64 holdMs = 0);
    // The three parts of a drag, for checks between them.
    static void press(QWidget *widget, const QPoint &pos);
    static void moveTo(QWidget *widget, const QPoint &pos);
    static void release(QWidget *widget, const QPoint &pos);
    // A finger pulls a list past its top (scrolled there first) down by 360 points, or past its end
    // (scrolled there first) up by as much: in ten moves 30 ms apart, holding still 100 ms before it lets
    // go (or stays down, for checks while it holds). How every test refreshes a list or asks its next page.
    static void pullDown(platform::ScrollView *list, bool release = true);
    static void pullUp(platform::ScrollView *list, bool release = true);
    // Focuses the field and types the text key by key.
    static void type(QWidget *field, const QString &text);
    static void clearAndType(QWidget *field, const QString &text);

    static platform::AlertView *alert();
    // How many alerts are up in the window, stacked: a person reads the top one, and the next once it goes.
    static int alertCount();
    static QString alertTitle();
    static QString alertMessage();
    static QStringList alertButtons();
    static bool tapAlertButton(const QString &title);
    static bool tapAlertButton(int index);
    static platform::ActionSheet *actionSheet();
    static bool tapSheetButton(const QString &title);
    // A photo from the album as a person takes it: a tap on what raises the photo sheet, "相册", then the
    // photo, or the file's path typed into the album's file chooser (and the file read); false when a step
    // found nothing to act on.
    static bool pickPhoto(QWidget *opener, const QImage &photo);
    static bool choosePhotoFile(QWidget *opener, const QString &path);

    // Moves the virtual clock and lets queued events run.
    static void advance(qint64 ms);
    static void processEvents();
    // Waits on the real event loop (for network answers) until the condition holds; false on time-out.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);
    // Runs a script of ours in the page and waits for its result; invalid when none came.
    static QVariant evaluate(platform::WebView *view, const QString &script);

    static bool screenshot(const QString &path, QWidget *widget = nullptr);

    // What a person does besides a tap, and what a person sees.
    // A double-click at a point of the widget (its centre when none is given), the second click a
    // moment of the virtual clock after the first, as a hand makes it. True when the first press
    // reached the widget.
    static bool doubleClick(QWidget *widget, const QPoint &localPos = QPoint(-1, -1), qint64 msBetween = 120);
    // A click at a point of the window, on whatever is drawn there; returns what was under it.
    static QWidget *clickAt(const QPoint &windowPos);
    // Wheel notches at a point of the widget, one every msPerNotch of the virtual clock: positive
    // notches turn toward the top of a list, negative ones toward its end.
    static void wheel(QWidget *widget, const QPoint &localPos, int notches, qint64 msPerNotch = 30);
    // A key as the keyboard sends it, to whatever has the focus in the window.
    static void pressKey(Qt::Key key);
    static void pressEnter() { pressKey(Qt::Key_Return); }
    static void pressEscape() { pressKey(Qt::Key_Escape); }
    static void pressTab() { pressKey(Qt::Key_Tab); }
    static void pressBacktab() { pressKey(Qt::Key_Backtab); }
    // Types the text key by key into whatever has the focus in the window, without a click first: what a
    // person types while looking elsewhere (a dialog up, a field they think is focused).
    static void typeKeys(const QString &text);
    // The widget that has the keyboard focus in the window, if any.
    static QWidget *focusWidget();
    // The part of a widget that shows in its window (clipped by every parent), in window coordinates.
    static QRect shownRect(const QWidget *widget);
    // The text a widget shows, as read: rich text as plain text, a plain label's text as it is drawn (one
    // line, ended in "…" where it does not fit).
    static QString shownText(const QWidget *widget);
    // A run of text as the widget paints it (its children left out), with the box it takes in the widget.
    struct TextRun
    {
        QString text;
        QRectF box;
    };
    static QList<TextRun> drawnRuns(const QWidget *widget);
    // The runs joined as read, a line break between runs on different lines, and the box they take together.
    struct DrawnText
    {
        QString text;
        QRectF box;
    };
    static DrawnText drawnText(const QWidget *widget);
    // The rows a table draws, top to bottom: its cells that show at least a line of themselves.
    static QList<platform::TableViewCell *> drawnRows(platform::TableView *table);
    // What each of those rows reads (drawnTexts), top to bottom.
    static QList<QStringList> drawnRowTexts(platform::TableView *table);
    // The texts shown inside a view (labels, buttons, fields) as read: from the top, each line from the
    // left; empty ones left out.
    static QStringList drawnTexts(QWidget *view);
    // The labels and buttons inside a view whose text runs past its room (the widget, or the part of it
    // its parents show) while it is neither elided ("…") nor wrapped: a cut glyph. Each as
    // "name: text (needs W, has R)". Then the labels whose texts are drawn over each other, each pair as
    // "name: text (over name: text)".
    static QStringList cutTexts(QWidget *view);
};

} // namespace testsupport
