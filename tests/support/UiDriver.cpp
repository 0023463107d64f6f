/*
 * Drives the client's widgets for tests the way a person would. It finds widgets by text or object
 * name in the key window, sends synthetic mouse, wheel and key events through the window handle,
 * steps the virtual clock, and reads what is actually drawn. Each action ends with processEvents,
 * and advance wraps the clock step in two such passes, so posted work and timers due by then run
 * before the test looks. Drawn text is captured by rendering a widget into TextRecorder, a paint
 * device whose engine keeps only text items and their boxes. drawnText, shownText, drawnTexts and
 * cutTexts build on it to compare a text with the room it has.
 */
#include "UiDriver.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/ImagePickerController.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWindow>

#include <typeinfo>

namespace testsupport {

namespace {

// A null root means the key window, which may itself be null; collect then finds nothing.
QWidget *rootOrWindow(QWidget *root)
{
    if (root)
        return root;
    return UiDriver::window();
}

void collect(QWidget *widget, const std::function<bool(QWidget *)> &match, QList<QWidget *> &out)
{
    // A hidden widget's whole subtree is skipped, so matches come only from what is on screen.
    // They are gathered depth-first, each parent before its children, in the order of children().
    if (!widget || !UiDriver::isShown(widget))
        return;
    if (match(widget))
        out << widget;
    for (QObject *child : widget->children()) {
        if (auto *w = qobject_cast<QWidget *>(child))
            collect(w, match, out);
    }
}

// A paint device that keeps the runs of text drawn on it, with the box each run takes.
class TextRecorder final : public QPaintDevice
{
public:
    // The widget's own dpi is given so that font metrics on this device match the ones the widget
    // lays out with.
    explicit TextRecorder(const QSize &size, int dpi) : m_size(size), m_dpi(dpi) {}
    ~TextRecorder() override
    {
        if (paintingActive())
            qWarning("TextRecorder destroyed while painting");
    }

    // The signature must be const, so the engine is a mutable member, and the same engine gathers
    // runs across the whole render.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QList<UiDriver::TextRun> &runs() const { return m_engine.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmWidthMM:
            // The size in millimetres follows from the pixel size and dpi. For example, 360 px at
            // 96 dpi gives qRound(360 * 25.4 / 96) = 95.
            return qRound(m_size.width() * 25.4 / m_dpi);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / m_dpi);
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine
    {
    public:
        // Claiming every feature keeps QPainter from emulating any of them itself, so text reaches
        // drawTextItem as text items.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        // Begin and end succeed so render goes ahead. State changes, pixmaps and shapes are
        // dropped; only text is kept.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            // The combined transform maps the painter's current coordinates to the device's, so
            // runs drawn by nested code share the widget's frame.
            const QTransform transform = painter()->combinedTransform();
            const qreal ascent = item.ascent();
            const QRectF box =
                transform.mapRect(QRectF(at.x(), at.y() - ascent, item.width(), ascent + item.descent()));
            runs.append({item.text(), box});
        }
        Type type() const override { return QPaintEngine::User; }

        QList<UiDriver::TextRun> runs;
    };

    QSize m_size;
    int m_dpi;
    mutable Engine m_engine;
};

} // namespace

QList<UiDriver::TextRun> UiDriver::drawnRuns(const QWidget *widget)
{
    if (!widget || widget->size().isEmpty())
        return {};
    TextRecorder recorder(widget->size(), widget->logicalDpiY());
    // render is not const, hence the cast. With an empty region the whole widget is drawn. With no
    // flags, neither its background nor its children are drawn, so only the widget's own text is
    // recorded.
    const_cast<QWidget *>(widget)->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    return recorder.runs();
}

UiDriver::DrawnText UiDriver::drawnText(const QWidget *widget)
{
    DrawnText drawn;
    const QList<TextRun> runs = drawnRuns(widget);
    for (const TextRun &run : runs) {
        // A run on a lower line starts a new line of the text.
        if (!drawn.text.isEmpty() && run.box.top() >= drawn.box.bottom() - 1)
            drawn.text += QLatin1Char('\n');
        drawn.text += run.text;
        // The default box is null, so the first run's box is taken as it is, and later ones are
        // united into it.
        drawn.box = drawn.box.isNull() ? run.box : drawn.box.united(run.box);
    }
    return drawn;
}

platform::Window *UiDriver::window()
{
    return platform::Application::shared().keyWindow();
}

QString UiDriver::textOf(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (auto *text = qobject_cast<const QTextEdit *>(widget))
        return text->toPlainText();
    // Other widgets are read through a "text" property, which gives an empty string when they have
    // none; null gives empty too.
    return widget ? widget->property("text").toString() : QString();
}

bool UiDriver::isShown(const QWidget *widget)
{
    return widget && widget->isVisible() && !widget->isHidden();
}

QList<QWidget *> UiDriver::findAllByText(const QString &text, QWidget *root)
{
    QList<QWidget *> found;
    collect(
        rootOrWindow(root), [&text](QWidget *w) { return textOf(w) == text; }, found);
    return found;
}

QWidget *UiDriver::findByText(const QString &text, QWidget *root)
{
    const QList<QWidget *> found = findAllByText(text, root);
    // With several matches, the last in collect's depth-first order is taken.
    return found.isEmpty() ? nullptr : found.last();
}

QWidget *UiDriver::findByName(const QString &objectName, QWidget *root)
{
    QList<QWidget *> found;
    collect(
        rootOrWindow(root), [&objectName](QWidget *w) { return w->objectName() == objectName; }, found);
    return found.isEmpty() ? nullptr : found.last();
}

bool UiDriver::tap(QWidget *widget)
{
    if (!widget)
        return false;
    return tap(widget, widget->rect().center());
}

bool UiDriver::tap(QWidget *widget, const QPoint &localPos)
{
    if (!widget || !isShown(widget))
        return false;
    QWidget *top = widget->window();
    const QPoint pos = widget->mapTo(top, localPos);
    // The hit test runs at window level. If another widget covers the point, reaches is false, yet
    // the click is still sent, so a test can tell the click missed.
    QWidget *hit = top->childAt(pos);
    if (!hit)
        hit = top;
    // Widgets that let touches through are skipped by Qt's own hit test too.
    const bool reaches = hit == widget || widget->isAncestorOf(hit);
    // With a window handle the click goes through the window, and Qt routes it by its own hit test
    // as with a real click. Without a handle it is sent straight to the widget.
    if (QWindow *handle = top->windowHandle()) {
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, pos);
    } else {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, localPos);
    }
    processEvents();
    return reaches;
}

bool UiDriver::tapText(const QString &text)
{
    return tap(findByText(text));
}

namespace {
void mouseAt(QTest::MouseAction action, QWidget *widget, const QPoint &pos)
{
    if (!widget)
        return;
    QWidget *top = widget->window();
    if (QWindow *handle = top->windowHandle()) {
        if (action == QTest::MouseMove)
            QTest::mouseMove(handle, widget->mapTo(top, pos));
        else
            QTest::mouseEvent(action, handle, Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, pos));
    }
    // Moves and presses need a window handle. Without one nothing is sent, though events are still
    // processed.
    UiDriver::processEvents();
}
} // namespace

void UiDriver::press(QWidget *widget, const QPoint &pos)
{
    mouseAt(QTest::MousePress, widget, pos);
}

void UiDriver::moveTo(QWidget *widget, const QPoint &pos)
{
    mouseAt(QTest::MouseMove, widget, pos);
}

void UiDriver::release(QWidget *widget, const QPoint &pos)
{
    mouseAt(QTest::MouseRelease, widget, pos);
}

void UiDriver::drag(QWidget *widget, const QPoint &from, const QPoint &to, int steps, qint64 msPerStep,
                    qint64 holdMs)
{
    // At least one step, so the division below never divides by zero.
    steps = qMax(1, steps);
    press(widget, from);
    for (int i = 1; i <= steps; ++i) {
        advance(msPerStep);
        // Each step moves a share of the way. For example, from (0, 0) to (100, 0) in 3 steps,
        // QPoint division rounds to 33, 67 and 100, so the last move lands exactly on to.
        moveTo(widget, from + (to - from) * i / steps);
    }
    if (holdMs > 0)
        advance(holdMs);
    release(widget, to);
}

namespace {

void pull(platform::ScrollView *list, const QPoint &from, const QPoint &to, bool release)
{
    UiDriver::press(list, from);
    // Ten moves 30 ms apart on the virtual clock, then 100 ms held before any release: a slow,
    // held drag of 300 ms.
    for (int i = 1; i <= 10; ++i) {
        UiDriver::advance(30);
        UiDriver::moveTo(list, from + (to - from) * i / 10);
    }
    UiDriver::advance(100);
    // With release false the finger stays down, so a test can inspect the pulled state before
    // letting go.
    if (release)
        UiDriver::release(list, to);
}

constexpr int kPullLength = 360;

} // namespace

void UiDriver::pullDown(platform::ScrollView *list, bool release)
{
    if (!list)
        return;
    // Scrolled to the top first, so the pull starts at the edge it pulls past. It starts 40 px
    // below the top and moves 360 px down.
    list->setContentOffset(list->minimumContentOffset());
    const int x = list->width() / 2;
    pull(list, QPoint(x, 40), QPoint(x, 40 + kPullLength), release);
}

void UiDriver::pullUp(platform::ScrollView *list, bool release)
{
    if (!list)
        return;
    list->setContentOffset(list->maximumContentOffset());
    const int x = list->width() / 2;
    // It starts 20 px above the bottom after scrolling to the end, and moves 360 px up.
    const int from = list->height() - 20;
    pull(list, QPoint(x, from), QPoint(x, from - kPullLength), release);
}

void UiDriver::type(QWidget *field, const QString &text)
{
    if (!field)
        return;
    // Focus comes first, as from a tap. keyClicks sends to the field itself, so the text lands
    // there whatever the window's focus.
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(field, text);
    processEvents();
}

void UiDriver::clearAndType(QWidget *field, const QString &text)
{
    // Only a QLineEdit is cleared; any other field gets the text added to what it holds.
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->clear();
    type(field, text);
}

platform::AlertView *UiDriver::alert()
{
    platform::Window *w = window();
    return w ? w->visibleAlert() : nullptr;
}

int UiDriver::alertCount()
{
    platform::Window *w = window();
    return w ? w->alertCount() : 0;
}

QString UiDriver::alertTitle()
{
    return alert() ? alert()->title() : QString();
}

QString UiDriver::alertMessage()
{
    return alert() ? alert()->message() : QString();
}

QStringList UiDriver::alertButtons()
{
    return alert() ? alert()->buttonTitles() : QStringList();
}

bool UiDriver::tapAlertButton(int index)
{
    platform::AlertView *a = alert();
    if (!a || !a->widget())
        return false;
    // Alert buttons are found by the object name "alertButton" with their index, in the order of
    // buttonTitles.
    QWidget *button = a->widget()->findChild<QWidget *>(QStringLiteral("alertButton%1").arg(index));
    return tap(button);
}

bool UiDriver::tapAlertButton(const QString &title)
{
    const int index = alertButtons().indexOf(title);
    // An unknown title gives index -1, and false without any tap.
    return index >= 0 && tapAlertButton(index);
}

platform::ActionSheet *UiDriver::actionSheet()
{
    platform::Window *w = window();
    return w ? w->visibleActionSheet() : nullptr;
}

bool UiDriver::tapSheetButton(const QString &title)
{
    platform::ActionSheet *sheet = actionSheet();
    if (!sheet || !sheet->widget())
        return false;
    const int index = sheet->buttonTitles().indexOf(title);
    if (index < 0)
        return false;
    // Sheet buttons follow the same scheme, named "sheetButton" with their index.
    return tap(sheet->widget()->findChild<QWidget *>(QStringLiteral("sheetButton%1").arg(index)));
}

namespace {

// The album, opened from the photo sheet as a person opens it.
platform::ImagePickerController *openAlbum(QWidget *opener)
{
    // Taps the opener, then the sheet's album button, then gives the picker one second of virtual
    // time to appear.
    if (!UiDriver::tap(opener) || !UiDriver::tapSheetButton(QStringLiteral("相册")))
        return nullptr;
    UiDriver::advance(1000);
    return platform::ImagePickerController::visiblePicker();
}

} // namespace

bool UiDriver::pickPhoto(QWidget *opener, const QImage &photo)
{
    platform::ImagePickerController *picker = openAlbum(opener);
    if (!picker)
        return false;
    picker->pickImage(photo);
    // A virtual second lets the picked image reach the screen that asked for it.
    advance(1000);
    return true;
}

bool UiDriver::choosePhotoFile(QWidget *opener, const QString &path)
{
    platform::ImagePickerController *picker = openAlbum(opener);
    if (!picker || !tap(findByName(QStringLiteral("pickerChoose"))))
        return false;
    auto *dialog = picker->view()->findChild<QFileDialog *>();
    auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!name)
        return false;
    name->setText(path);
    // Invoked by name, accept closes the dialog as if confirmed, with the typed path.
    QMetaObject::invokeMethod(dialog, "accept");
    // The file is read off the window's thread.
    const QPointer<platform::ImagePickerController> reading = picker;
    // The QPointer turns a deleted picker into done. The wait is in real time, up to 120 s,
    // because the read runs on another thread and not on the virtual clock.
    if (!waitFor([&] { return !reading || !reading->isReading(); }, 120000))
        return false;
    advance(1000);
    return true;
}

void UiDriver::advance(qint64 ms)
{
    // Events run before the step let pending work start its timers; those after it run what the
    // step made due.
    processEvents();
    platform::Clock::instance().advance(ms);
    processEvents();
}

void UiDriver::processEvents()
{
    // Objects given to deleteLater are deleted here, because processEvents called outside an event
    // loop does not deliver DeferredDelete events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool UiDriver::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    // This is real time, not the virtual clock. Each pass blocks at most 10 ms waiting for events,
    // and a condition that already holds returns true at once.
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

QVariant UiDriver::evaluate(platform::WebView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->evaluateJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    // With no answer in 20 s the result is an invalid QVariant.
    if (!waitFor([&] { return done; }, 20000))
        return {};
    return result;
}

bool UiDriver::screenshot(const QString &path, QWidget *widget)
{
    QWidget *target = widget ? widget : window();
    if (!target)
        return false;
    // The folder is made first, since saving does not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return target->grab().save(path, "PNG");
}

namespace {

void sendMouse(QWindow *window, const QPoint &pos, Qt::MouseButtons state, QEvent::Type type, int timestamp)
{
    // qt_handleMouseEvent takes an explicit timestamp, which is what lets the two clicks' times be
    // set here.
    qt_handleMouseEvent(window, pos, window->mapToGlobal(pos), state, Qt::LeftButton, type, Qt::NoModifier,
                        timestamp);
    UiDriver::processEvents();
}

} // namespace

bool UiDriver::doubleClick(QWidget *widget, const QPoint &localPos, qint64 msBetween)
{
    if (!widget || !isShown(widget))
        return false;
    QWidget *top = widget->window();
    QWindow *handle = top->windowHandle();
    if (!handle)
        return false;
    // (-1, -1) stands for the widget's centre.
    const QPoint pos = widget->mapTo(top, localPos == QPoint(-1, -1) ? widget->rect().center() : localPos);
    QWidget *hit = top->childAt(pos);
    // Unlike tap, a point where no child lies gives false.
    const bool reaches = hit && (hit == widget || widget->isAncestorOf(hit));
    // The events carry their own times, close enough together for the platform to see a double-click,
    // and after every time QTest has used so far.
    int t = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
    sendMouse(handle, pos, Qt::LeftButton, QEvent::MouseButtonPress, ++t);
    sendMouse(handle, pos, Qt::NoButton, QEvent::MouseButtonRelease, ++t);
    advance(msBetween);
    t += int(qMin<qint64>(msBetween, QTest::mouseDoubleClickInterval / 2));
    sendMouse(handle, pos, Qt::LeftButton, QEvent::MouseButtonPress, ++t);
    sendMouse(handle, pos, Qt::NoButton, QEvent::MouseButtonRelease, ++t);
    // The stored time is moved a full interval on, so the next QTest click is not paired with
    // these into another double-click.
    QTest::lastMouseTimestamp = t + QTest::mouseDoubleClickInterval;
    return reaches;
}

QWidget *UiDriver::clickAt(const QPoint &windowPos)
{
    QWidget *top = window();
    if (!top)
        return nullptr;
    // The hit test comes before the click, since the click may change what the window shows.
    QWidget *hit = top->childAt(windowPos);
    if (QWindow *handle = top->windowHandle())
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, windowPos);
    processEvents();
    return hit ? hit : top;
}

void UiDriver::wheel(QWidget *widget, const QPoint &localPos, int notches, qint64 msPerNotch)
{
    if (!widget)
        return;
    QWidget *top = widget->window();
    QWindow *handle = top->windowHandle();
    if (!handle)
        return;
    const QPointF pos = widget->mapTo(top, localPos);
    // One notch is an angle delta of 120, fifteen degrees in eighths of a degree; the sign gives
    // the direction.
    const int step = notches > 0 ? 120 : -120;
    for (int i = 0; i < qAbs(notches); ++i) {
        // To what is drawn under the pointer, then on up its parents until one takes it, as the
        // application does with a turn that comes from the system.
        QWidget *under = top->childAt(pos.toPoint());
        for (QWidget *w = under ? under : top; w; w = w->parentWidget()) {
            QWheelEvent event(w->mapFrom(top, pos), handle->mapToGlobal(pos), QPoint(), QPoint(0, step),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            const bool filtered = QCoreApplication::sendEvent(w, &event);
            // Propagation stops at the first widget whose handler took and accepted the event, or
            // at the window.
            if ((filtered && event.isAccepted()) || w->isWindow())
                break;
        }
        // Each notch is followed by its own clock step, so scrolling animations can run between
        // notches.
        advance(msPerNotch);
    }
}

void UiDriver::pressKey(Qt::Key key)
{
    QWidget *top = window();
    if (!top)
        return;
    // The key goes through the window handle, so it reaches whatever has focus there, as a real
    // key would.
    if (QWindow *handle = top->windowHandle())
        QTest::keyClick(handle, key);
    processEvents();
}

void UiDriver::typeKeys(const QString &text)
{
    QWidget *top = window();
    QWindow *handle = top ? top->windowHandle() : nullptr;
    if (!handle)
        return;
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        // Only ASCII letters and digits get a Qt::Key, which equals their uppercase code; for
        // example 'a' sends Key_A with text "a". Any other character is sent as Key_unknown
        // carrying itself as text.
        const bool named = upper.unicode() < 0x80 && upper.isLetterOrNumber();
        const auto key = named ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        // A click here is a press followed by a release.
        QTest::sendKeyEvent(QTest::Click, handle, key, QString(c), Qt::NoModifier);
    }
    processEvents();
}

QWidget *UiDriver::focusWidget()
{
    QWidget *top = window();
    return top ? top->focusWidget() : nullptr;
}

QRect UiDriver::shownRect(const QWidget *widget)
{
    if (!isShown(widget))
        return {};
    const QWidget *top = widget->window();
    // The widget's rect in window coordinates is intersected with each ancestor's and then the
    // window's, so parts clipped by a scroll area drop out. For example, a row at y 500, 40 tall,
    // in a viewport ending at 520 shows 20 px.
    QRect shown(widget->mapTo(top, QPoint(0, 0)), widget->size());
    for (const QWidget *w = widget->parentWidget(); w && w != top; w = w->parentWidget())
        shown &= QRect(w->mapTo(top, QPoint(0, 0)), w->size());
    return shown & top->rect();
}

QString UiDriver::shownText(const QWidget *widget)
{
    const QString text = textOf(widget);
    const auto *label = qobject_cast<const QLabel *>(widget);
    // This follows QLabel's own rule: rich text when set so, or when AutoText and the text looks
    // like markup.
    const bool rich = label && (label->textFormat() == Qt::RichText ||
                                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)));
    if (rich)
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    // A plain label as it comes draws its text as it fits: read what it draws.
    if (label && typeid(*label) == typeid(QLabel) && !label->wordWrap() && label->pixmap().isNull() &&
        !text.isEmpty() && isShown(label))
        return drawnText(label).text;
    return text;
}

QList<platform::TableViewCell *> UiDriver::drawnRows(platform::TableView *table)
{
    QList<platform::TableViewCell *> rows;
    if (!table)
        return rows;
    for (platform::TableViewCell *cell : table->findChildren<platform::TableViewCell *>()) {
        // Only cells in the table's own window that show at least one pixel row are kept. They are
        // sorted by top in window coordinates, so rows come in screen order whatever their child
        // order.
        if (cell->window() == table->window() && shownRect(cell).height() >= 1)
            rows << cell;
    }
    std::sort(rows.begin(), rows.end(), [](const QWidget *a, const QWidget *b) {
        return a->mapTo(a->window(), QPoint(0, 0)).y() < b->mapTo(b->window(), QPoint(0, 0)).y();
    });
    return rows;
}

QList<QStringList> UiDriver::drawnRowTexts(platform::TableView *table)
{
    QList<QStringList> texts;
    for (platform::TableViewCell *row : drawnRows(table))
        texts.append(drawnTexts(row));
    return texts;
}

QStringList UiDriver::drawnTexts(QWidget *view)
{
    QList<QWidget *> found;
    collect(
        view,
        [](QWidget *w) {
            // Labels, buttons and line edits count only when some part of them shows.
            return (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) ||
                    qobject_cast<QLineEdit *>(w)) &&
                   !shownRect(w).isEmpty();
        },
        found);
    // As a person reads them: line by line from the top, each line from the left.
    std::stable_sort(found.begin(), found.end(), [](const QWidget *a, const QWidget *b) {
        const QRect ra = shownRect(a);
        const QRect rb = shownRect(b);
        // Centres in the same 8-pixel band count as one line and sort by left. For example, 96 and
        // 103 share band 12, while 103 and 104 fall in bands 12 and 13 and sort by y.
        if (ra.center().y() / 8 != rb.center().y() / 8)
            return ra.center().y() < rb.center().y();
        return ra.left() < rb.left();
    });
    QStringList texts;
    for (QWidget *w : found) {
        const QString text = shownText(w).trimmed();
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

namespace {

// The widest line of a widget's text in its font, as drawn.
qreal textWidth(const QWidget *widget, const QString &text, bool rich)
{
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(widget->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        // With no margin, the ideal width is the widest laid-out line of the HTML.
        return document.idealWidth();
    }
    const QFontMetricsF metrics(widget->font());
    qreal widest = 0;
    // Plain text gives the widest of its newline-separated lines.
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

bool isRich(const QLabel *label)
{
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// Where a plain label's text is drawn, in window coordinates, within what shows of the label: its lines'
// box placed by the alignment. Empty for a label that draws no text.
QRectF drawnTextBox(const QLabel *label)
{
    const QRect shown = UiDriver::shownRect(label);
    if (shown.isEmpty() || label->text().trimmed().isEmpty() || !label->pixmap().isNull() ||
        label->hasScaledContents())
        return {};
    // The room is the contents rect with a positive indent taken off the left; a negative indent
    // leaves the room as it is.
    const QRect room = label->contentsRect().adjusted(label->indent() > 0 ? label->indent() : 0, 0, 0, 0);
    const bool rich = isRich(label);
    QSizeF size;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        if (label->wordWrap())
            document.setTextWidth(room.width());
        // With wrapping, the width is capped at the room; without it, the document's natural width
        // stands.
        size = QSizeF(label->wordWrap() ? qMin<qreal>(document.idealWidth(), room.width())
                                        : document.idealWidth(),
                      document.size().height());
    } else {
        const QFontMetricsF metrics(label->font());
        const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
        // Plain text is measured as shownText reads it, with the label's alignment and wrapping.
        size = metrics.boundingRect(QRectF(room), flags | int(label->alignment()), UiDriver::shownText(label))
                   .size();
    }
    const Qt::Alignment alignment = label->alignment();
    qreal x = room.left();
    if (alignment & Qt::AlignRight)
        x = room.right() + 1 - size.width();
    else if (alignment & Qt::AlignHCenter)
        x = room.left() + (room.width() - size.width()) / 2;
    // Centred by default, then replaced by top or bottom alignment. For example, a room at top 0
    // and 40 tall with text 16 tall gives y 12.
    qreal y = room.top() + (room.height() - size.height()) / 2;
    if (alignment & Qt::AlignTop)
        y = room.top();
    else if (alignment & Qt::AlignBottom)
        y = room.bottom() + 1 - size.height();
    // The label-local box is moved to window coordinates and clipped to what shows of the label.
    const QRectF box(QPointF(label->mapTo(label->window(), QPoint(0, 0))) + QPointF(x, y), size);
    return box & QRectF(shown);
}

// The first figure (an amount, a rate, a date's year: four digits or more, or with a point, a comma or "%")
// of the whole text that the drawn text does not show whole; empty when every figure shows.
QString cutFigure(const QString &whole, const QString &drawn)
{
    // A figure is a digit, then digits or commas, an optional decimal part and an optional "%";
    // for example "1,234.50%" is one match.
    static const QRegularExpression figure(QStringLiteral("\\d[\\d,]*(?:\\.\\d+)?%?"));
    QString shown = drawn;
    // A trailing "…" is dropped so it is not counted as shown text.
    if (shown.endsWith(QChar(0x2026)))
        shown.chop(1);
    for (auto it = figure.globalMatch(whole); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString f = match.captured();
        const bool counts = f.size() >= 4 || f.contains(QLatin1Char('.')) || f.contains(QLatin1Char(',')) ||
                            f.contains(QLatin1Char('%'));
        // A figure counts as cut when it ends past the shown length. For example, whole "Total
        // 12,345.00" and drawn "Total 12,3…" leave 10 characters shown; "12,345.00" ends at 15, so
        // it is returned. A cut "12" is ignored.
        if (counts && match.capturedEnd() > shown.size())
            return f;
    }
    return {};
}

QString nameOf(const QWidget *w)
{
    // The class name stands in when the widget has no object name.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

// Gathers three kinds of message: labels and buttons whose text needs more width than shows,
// placeholders not shown whole or with "…", and labels whose drawn text boxes overlap. An empty
// list means none was found.
QStringList UiDriver::cutTexts(QWidget *view)
{
    QList<QWidget *> found;
    collect(
        view, [](QWidget *w) { return qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w); },
        found);
    QStringList cut;
    for (QWidget *w : found) {
        const QRect shown = shownRect(w);
        if (shown.isEmpty())
            continue;
        QString text = textOf(w);
        // For a plain, exact QLabel, the drawn text is compared with the whole to report elided
        // figures. The drawn text then replaces the whole for measuring.
        if (qobject_cast<QLabel *>(w) && typeid(*w) == typeid(QLabel) && !isRich(static_cast<QLabel *>(w))) {
            const QString drawn = shownText(w);
            // A figure is never elided: what it leaves out is misread, not just missed.
            if (drawn != text) {
                const QString lost = cutFigure(text, drawn);
                if (!lost.isEmpty())
                    cut << QStringLiteral("%1: %2 (figure %3 elided)").arg(nameOf(w), drawn, lost);
            }
            text = drawn;
        }
        Qt::Alignment alignment = Qt::AlignCenter;
        QRect room = w->rect();
        bool rich = false;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A label of its own kind draws its text its own way (one that elides, say): its own say.
            if (typeid(*label) != typeid(QLabel))
                continue;
            // Wrapped, scaled and pixmap labels are skipped here.
            if (label->wordWrap() || label->hasScaledContents() || !label->pixmap().isNull())
                continue;
            rich = label->textFormat() == Qt::RichText ||
                   (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
            alignment = label->alignment();
            room = label->contentsRect().adjusted(label->indent() > 0 ? label->indent() : 0, 0, 0, 0);
        } else {
            auto *button = static_cast<QAbstractButton *>(w);
            // Buttons with an icon are skipped.
            if (!button->icon().isNull())
                continue;
        }
        if (text.trimmed().isEmpty())
            continue;
        const QString plain = rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
        // Text already ending in "…" is not measured.
        if (plain.trimmed().endsWith(QChar(0x2026)))
            continue; // elided
        const qreal needed = textWidth(w, text, rich);
        // Where the text stands in the widget, by its alignment.
        qreal left = room.left();
        if (alignment & Qt::AlignRight)
            left = room.right() + 1 - needed;
        else if (alignment & Qt::AlignHCenter)
            left = room.left() + (room.width() - needed) / 2;
        // The part of the widget its parents show, in its own coordinates.
        const QRect visible(w->mapFrom(w->window(), shown.topLeft()), shown.size());
        // The text must lie within both the room and the visible part, to half a pixel. For
        // example, with room 0..100 clipped by a parent to 0..80, left-aligned text needing 90
        // ends past 80.5 and is reported as needing 90 and having 80.
        const qreal from = qMax<qreal>(room.left(), visible.left());
        const qreal to = qMin<qreal>(room.right() + 1, visible.right() + 1);
        if (left >= from - 0.5 && left + needed <= to + 0.5)
            continue;
        cut << QStringLiteral("%1: %2 (needs %3, has %4)")
                   .arg(nameOf(w), plain.simplified())
                   .arg(qCeil(needed))
                   .arg(qMax(0, qFloor(to - from)));
    }
    // A field's placeholder shows whole or ends in "…" within what shows of the field.
    QList<QWidget *> fields;
    collect(
        view, [](QWidget *w) { return qobject_cast<QLineEdit *>(w) != nullptr; }, fields);
    for (QWidget *w : fields) {
        auto *field = static_cast<QLineEdit *>(w);
        const QRect shown = shownRect(field);
        // Only empty fields with a placeholder are checked, so what they draw is the placeholder.
        if (shown.isEmpty() || !field->text().isEmpty() || field->placeholderText().trimmed().isEmpty())
            continue;
        const DrawnText drawn = drawnText(field);
        const QRectF visible(field->mapFrom(field->window(), shown.topLeft()), shown.size());
        if (drawn.text.isEmpty())
            continue; // the focused field of a style that hides it
        // The placeholder passes when it is whole or ends in "…", and its box lies within the
        // visible part, with half a pixel of slack on the left and one and a half on the right.
        const bool whole = drawn.text == field->placeholderText() || drawn.text.endsWith(QChar(0x2026));
        if (whole && drawn.box.left() >= visible.left() - 0.5 && drawn.box.right() <= visible.right() + 1.5)
            continue;
        cut << QStringLiteral("%1: placeholder %2 (drawn %3..%4, shows %5..%6)")
                   .arg(nameOf(field), drawn.text)
                   .arg(qRound(drawn.box.left()))
                   .arg(qRound(drawn.box.right()))
                   .arg(visible.left())
                   .arg(visible.right() + 1);
    }
    // Texts drawn over each other: each can be read only where the other is not.
    QList<std::pair<const QLabel *, QRectF>> boxes;
    // Overlap is checked among the labels the first check gathered, exact QLabels only.
    for (QWidget *w : found) {
        const auto *label = qobject_cast<const QLabel *>(w);
        if (!label || typeid(*label) != typeid(QLabel))
            continue;
        const QRectF box = drawnTextBox(label);
        if (!box.isEmpty())
            boxes.append({label, box});
    }
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        for (qsizetype j = i + 1; j < boxes.size(); ++j) {
            const QLabel *a = boxes.at(i).first;
            const QLabel *b = boxes.at(j).first;
            // Each pair is checked once (j after i). A label nested in the other is skipped.
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRectF both = boxes.at(i).second & boxes.at(j).second;
            // An overlap under a pixel either way is ignored, so boxes that only touch pass.
            if (both.width() < 1 || both.height() < 1)
                continue;
            cut << QStringLiteral("%1: %2 (over %3: %4)")
                       .arg(nameOf(a), shownText(a).simplified(), nameOf(b), shownText(b).simplified());
        }
    }
    return cut;
}

} // namespace testsupport
