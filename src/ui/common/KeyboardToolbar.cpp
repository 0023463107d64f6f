#include "KeyboardToolbar.h"

#include "CustomButton.h"
#include "Style.h"

#include "core/util/Fonts.h"

#include "platform/Keyboard.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>

namespace kit {

namespace {

const QSize kLargeScreenMode(1242, 2208);

// The scrolling form a field lies in, below the view that holds the bar.
platform::ScrollView *scrollingForm(QWidget *field, QWidget *view)
{
    for (QWidget *above = field ? field->parentWidget() : nullptr; above && above != view;
         above = above->parentWidget()) {
        if (auto *scroll = qobject_cast<platform::ScrollView *>(above))
            return scroll;
    }
    return nullptr;
}

} // namespace

KeyboardToolbar::KeyboardToolbar(QWidget *view, std::function<void()> dismiss) : QObject(view), m_view(view)
{
    const double w = platform::bounds(view).width();
    const double h = platform::Screen::main().pixelMode() == kLargeScreenMode ? 40 : 30;
    auto *bar = new QWidget(view);
    bar->setObjectName(QStringLiteral("keyboardToolbar"));
    platform::setBackgroundColor(bar, QColor(247, 247, 247));
    platform::setFrame(bar, QRectF(0, 0, w, h));
    auto *hairline = new QWidget(bar);
    platform::setBackgroundColor(hairline, QColor(178, 178, 178));
    platform::setFrame(hairline, QRectF(0, 0, w, 0.5));

    auto *done = new CustomButton(bar);
    done->setText(QStringLiteral("收起键盘"));
    done->setTitleColor(style::brandBlue());
    done->setTitleFont(util::boldSystemFont(15));
    done->setTitleAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::setFrame(done, QRectF(w - 90, 0, 80, h));
    connect(done, &QAbstractButton::clicked, this, [dismiss = std::move(dismiss)] {
        if (dismiss)
            dismiss();
    });
    bar->hide();
    m_bar = bar;
}

void KeyboardToolbar::attach(QLineEdit *field)
{
    if (!field)
        return;
    m_fields.append(field);
    field->installEventFilter(this);
}

void KeyboardToolbar::setViewTopWithKeyboard(std::function<double()> top)
{
    m_viewTop = std::move(top);
}

bool KeyboardToolbar::eventFilter(QObject *watched, QEvent *event)
{
    // Events reach the filter while a field is being destroyed, when it is no longer a line edit: compare
    // plain objects.
    const bool carried = std::any_of(m_fields.cbegin(), m_fields.cend(),
                                     [watched](const QPointer<QObject> &field) { return field == watched; });
    if (carried && m_bar) {
        if (event->type() == QEvent::FocusIn) {
            showFor(qobject_cast<QWidget *>(watched));
        } else if (event->type() == QEvent::FocusOut) {
            QWidget *next = QApplication::focusWidget();
            const bool toField =
                next && next != watched &&
                std::any_of(m_fields.cbegin(), m_fields.cend(),
                            [next](const QPointer<QObject> &field) { return field == next; });
            // The focus moving on to another of the fields keeps the bar where it is. An alert or a panel
            // over the window takes the focus only while it stands and gives it back: the form keeps its
            // room, so that it stands as it was when the field has the focus again.
            if (!toField)
                m_bar->hide();
            if (!toField && !(next && m_view && !m_view->isAncestorOf(next)))
                giveRoomBack();
        }
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardToolbar::showFor(QWidget *field)
{
    if (!m_view || !field)
        return;
    // The bar sits on the keyboard's top edge, where the view stands once the keyboard is up.
    const double viewTop = m_viewTop ? m_viewTop() : m_view->mapTo(m_view->window(), QPoint(0, 0)).y();
    QRectF frame = platform::frame(m_bar);
    frame.moveTop(platform::Keyboard::shownFrame().top() - frame.height() - viewTop);
    platform::setFrame(m_bar, frame);
    m_bar->show();
    m_bar->raise();
    keepClear(field);
}

void KeyboardToolbar::giveRoomBack()
{
    if (m_form) {
        platform::EdgeInsets inset = m_form->contentInset();
        inset.bottom = m_formBottomInset;
        m_form->setContentInset(inset);
    }
    m_form = nullptr;
}

void KeyboardToolbar::keepClear(QWidget *field)
{
    platform::ScrollView *form = scrollingForm(field, m_view);
    if (!form)
        return;
    if (form != m_form) {
        giveRoomBack();
        m_form = form;
        m_formBottomInset = form->contentInset().bottom;
    }
    const QRect formRect(form->mapTo(m_view, QPoint(0, 0)), form->size());
    platform::EdgeInsets inset = form->contentInset();
    inset.bottom = m_formBottomInset + std::max(0.0, formRect.bottom() + 1 - platform::frame(m_bar).top());
    form->setContentInset(inset);
    const QRect fieldRect(field->mapTo(m_view, QPoint(0, 0)), field->size());
    const double covered = fieldRect.bottom() + 1 - platform::frame(m_bar).top();
    if (covered <= 0)
        return;
    QPointF offset = form->contentOffset();
    offset.setY(std::min(offset.y() + covered, form->maximumContentOffset().y()));
    form->setContentOffset(offset);
}

} // namespace kit
