#include "UiDriver.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

namespace testsupport {

namespace {

QWidget *rootOrWindow(QWidget *root)
{
    if (root)
        return root;
    return UiDriver::window();
}

void collect(QWidget *widget, const std::function<bool(QWidget *)> &match, QList<QWidget *> &out)
{
    if (!widget || !UiDriver::isShown(widget))
        return;
    if (match(widget))
        out << widget;
    for (QObject *child : widget->children()) {
        if (auto *w = qobject_cast<QWidget *>(child))
            collect(w, match, out);
    }
}

} // namespace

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
    QWidget *hit = top->childAt(pos);
    if (!hit)
        hit = top;
    // Widgets that let touches through are skipped by Qt's own hit test too.
    const bool reaches = hit == widget || widget->isAncestorOf(hit);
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

void UiDriver::drag(QWidget *widget, const QPoint &from, const QPoint &to, int steps, qint64 msPerStep)
{
    steps = qMax(1, steps);
    press(widget, from);
    for (int i = 1; i <= steps; ++i) {
        advance(msPerStep);
        moveTo(widget, from + (to - from) * i / steps);
    }
    release(widget, to);
}

void UiDriver::type(QWidget *field, const QString &text)
{
    if (!field)
        return;
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(field, text);
    processEvents();
}

void UiDriver::clearAndType(QWidget *field, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->clear();
    type(field, text);
}

platform::AlertView *UiDriver::alert()
{
    platform::Window *w = window();
    return w ? w->visibleAlert() : nullptr;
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
    QWidget *button = a->widget()->findChild<QWidget *>(QStringLiteral("alertButton%1").arg(index));
    return tap(button);
}

bool UiDriver::tapAlertButton(const QString &title)
{
    const int index = alertButtons().indexOf(title);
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
    return tap(sheet->widget()->findChild<QWidget *>(QStringLiteral("sheetButton%1").arg(index)));
}

void UiDriver::advance(qint64 ms)
{
    processEvents();
    platform::Clock::instance().advance(ms);
    processEvents();
}

void UiDriver::processEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool UiDriver::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

bool UiDriver::screenshot(const QString &path, QWidget *widget)
{
    QWidget *target = widget ? widget : window();
    if (!target)
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return target->grab().save(path, "PNG");
}

namespace {

void pressKey(Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    platform::Window *shown = UiDriver::window();
    if (!target || (shown && target->window() != shown))
        target = shown;
    if (!target)
        return;
    QTest::keyClick(target, key);
    UiDriver::processEvents();
}

} // namespace

void UiDriver::pressEnter()
{
    pressKey(Qt::Key_Return);
}

void UiDriver::pressEscape()
{
    pressKey(Qt::Key_Escape);
}

} // namespace testsupport
