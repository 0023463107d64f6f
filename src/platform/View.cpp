/*
 * Gives any QWidget a set of view properties: a tag, a frame, an alpha, hidden and interaction
 * state, and background and text colours. These are kept in dynamic properties, the palette,
 * widget attributes or an opacity effect. It also records, for each dialog or form, the buttons or
 * actions that answer Return and Escape, in a KeyAnswers object parented to that widget and
 * registered in one static list, which dialogs(), forms() and answerKey read. A field can carry
 * its own Return action as a named child object, which runReturnAction finds and runs.
 * setDialogButtons and setDialogActions mark their holder as a dialog, while setReturnButton and
 * setEscapeButton leave that mark as it was.
 */
#include "View.h"

#include "ScrollView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPointer>

namespace platform {

namespace {
// An unset property reads as 0 through toInt, so tag 0 means "no tag" and viewWithTag refuses to
// search for it.
constexpr const char *kTag = "qv_tag";
constexpr const char *kBackground = "qv_backgroundColor";

// What Return and Escape do in a dialog or form, kept as a child of it so that it goes with it. Every one
// is listed, so that the window finds the dialogs without walking its widgets.
class KeyAnswers final : public QObject
{
public:
    // Parenting to the holder deletes this object with it, and the destructor then removes it from
    // all(), so the list only ever holds answers whose holder still exists.
    explicit KeyAnswers(QWidget *holder) : QObject(holder), m_holder(holder) { all().push_back(this); }
    ~KeyAnswers() override { all().removeOne(this); }

    static QList<KeyAnswers *> &all()
    {
        static QList<KeyAnswers *> list;
        return list;
    }
    // Linear search of every registered holder; make keeps this to one entry per widget.
    static KeyAnswers *of(const QWidget *holder)
    {
        if (!holder)
            return nullptr;
        for (KeyAnswers *answers : all()) {
            if (answers->m_holder == holder)
                return answers;
        }
        return nullptr;
    }
    // Reuses an existing entry, so setDialogButtons followed by setDialogActions fill the same
    // object instead of registering two.
    static KeyAnswers *make(QWidget *holder)
    {
        KeyAnswers *answers = of(holder);
        return answers ? answers : new KeyAnswers(holder);
    }

    QWidget *holder() const { return m_holder; }

    // Only the two setDialog calls set this, and nothing resets it, so a later setReturnButton on
    // a dialog leaves it a dialog.
    bool dialog = false;
    // QPointer makes a deleted button read as null, so answerKey falls through to the action
    // instead of touching a dead button.
    QPointer<QAbstractButton> defaultButton;
    QPointer<QAbstractButton> cancelButton;
    std::function<void()> onReturn;
    std::function<void()> onEscape;

private:
    QWidget *m_holder;
};

// A field's own Return, kept as a child of it so that it goes with it.
class ReturnAction final : public QObject
{
public:
    ReturnAction(QWidget *field, std::function<void()> onReturn) : QObject(field), action(std::move(onReturn))
    {
        setObjectName(QLatin1String(kName));
    }

    // Only direct children are searched, matched by object name and then by type; the first match
    // wins.
    static ReturnAction *of(const QWidget *field)
    {
        if (!field)
            return nullptr;
        for (QObject *child : field->children()) {
            if (child->objectName() == QLatin1String(kName)) {
                if (auto *found = dynamic_cast<ReturnAction *>(child))
                    return found;
            }
        }
        return nullptr;
    }

    static constexpr const char *kName = "qv_returnAction";
    std::function<void()> action;
};

QList<QWidget *> holders(bool wantDialogs)
{
    QList<QWidget *> found;
    for (const KeyAnswers *answers : KeyAnswers::all()) {
        if (answers->dialog == wantDialogs)
            found << answers->holder();
    }
    return found;
}
} // namespace

void setDialogButtons(QWidget *dialog, QAbstractButton *defaultButton, QAbstractButton *cancelButton)
{
    if (!dialog)
        return;
    KeyAnswers *answers = KeyAnswers::make(dialog);
    answers->dialog = true;
    answers->defaultButton = defaultButton;
    answers->cancelButton = cancelButton;
}

void setDialogActions(QWidget *dialog, std::function<void()> onReturn, std::function<void()> onEscape)
{
    if (!dialog)
        return;
    KeyAnswers *answers = KeyAnswers::make(dialog);
    answers->dialog = true;
    answers->onReturn = std::move(onReturn);
    answers->onEscape = std::move(onEscape);
}

void setReturnButton(QWidget *form, QAbstractButton *button)
{
    // The dialog flag is left untouched, so a widget counts as a form only if no setDialog call
    // was ever made on it.
    if (form)
        KeyAnswers::make(form)->defaultButton = button;
}

void setEscapeButton(QWidget *form, QAbstractButton *button)
{
    if (form)
        KeyAnswers::make(form)->cancelButton = button;
}

void setReturnAction(QWidget *field, std::function<void()> action)
{
    if (!field)
        return;
    if (ReturnAction *existing = ReturnAction::of(field))
        existing->action = std::move(action);
    else
        new ReturnAction(field, std::move(action));
}

bool runReturnAction(QWidget *field)
{
    const ReturnAction *found = ReturnAction::of(field);
    if (!found || !found->action)
        return false;
    // Copied: the action may take the field, and its action with it, away.
    const std::function<void()> action = found->action;
    action();
    return true;
}

QAbstractButton *dialogButton(const QWidget *dialog, bool isDefault)
{
    const KeyAnswers *answers = KeyAnswers::of(dialog);
    if (!answers)
        return nullptr;
    return isDefault ? answers->defaultButton.data() : answers->cancelButton.data();
}

bool answerKey(const QWidget *holder, bool isDefault)
{
    const KeyAnswers *answers = KeyAnswers::of(holder);
    if (!answers)
        return false;
    QAbstractButton *button = isDefault ? answers->defaultButton.data() : answers->cancelButton.data();
    // A hidden or disabled button does not count: if the default button is disabled and onReturn
    // is set, Return runs onReturn instead.
    if (button && button->isVisible() && button->isEnabled()) {
        button->click();
        return true;
    }
    // Copied: the action may close the dialog, which takes its answers with it.
    const std::function<void()> action = isDefault ? answers->onReturn : answers->onEscape;
    if (!action)
        return false;
    action();
    return true;
}

QList<QWidget *> dialogs()
{
    return holders(true);
}

QList<QWidget *> forms()
{
    return holders(false);
}

bool isDialog(const QWidget *widget)
{
    const KeyAnswers *answers = KeyAnswers::of(widget);
    return answers && answers->dialog;
}

QRect shownRect(const QWidget *view)
{
    if (!view || !view->isVisible())
        return {};
    const QWidget *top = view->window();
    // Starts from the view's rect in window coordinates. Each ancestor below the window clips it,
    // then the window's own rect does. For example, a 100x100 view at (10,10) inside a 50x50
    // parent at (0,0) shows as (10,10) with size 40x40.
    QRect shown(view->mapTo(top, QPoint(0, 0)), view->size());
    for (const QWidget *w = view->parentWidget(); w && w != top; w = w->parentWidget())
        shown &= QRect(w->mapTo(top, QPoint(0, 0)), w->size());
    return shown & top->rect();
}

int tag(const QWidget *view)
{
    return view ? view->property(kTag).toInt() : 0;
}

void setTag(QWidget *view, int tag)
{
    if (view)
        view->setProperty(kTag, tag);
}

// Recurses depth first through widget children only; non-widget QObjects are skipped.
QWidget *viewWithTag(QWidget *root, int wanted)
{
    if (!root || wanted == 0)
        return nullptr;
    if (tag(root) == wanted)
        return root;
    for (QObject *child : root->children()) {
        if (auto *widget = qobject_cast<QWidget *>(child)) {
            if (QWidget *found = viewWithTag(widget, wanted))
                return found;
        }
    }
    return nullptr;
}

QRectF frame(const QWidget *view)
{
    return view ? QRectF(view->geometry()) : QRectF();
}

void setFrame(QWidget *view, const QRectF &frame)
{
    if (!view)
        return;
    // toRect rounds to whole pixels, so a fractional frame does not come back exactly from
    // frame().
    view->setGeometry(frame.toRect());
}

QRectF bounds(const QWidget *view)
{
    return view ? QRectF(QPointF(0, 0), QSizeF(view->size())) : QRectF();
}

QPointF center(const QWidget *view)
{
    return frame(view).center();
}

// With a null view, frame gives an empty rect and setFrame returns early, so nothing happens.
void setCenter(QWidget *view, const QPointF &c)
{
    QRectF f = frame(view);
    f.moveCenter(c);
    setFrame(view, f);
}

double alpha(const QWidget *view)
{
    if (!view)
        return 0.0;
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect()))
        return effect->opacity();
    return 1.0;
}

void setAlpha(QWidget *view, double value)
{
    if (!view)
        return;
    // Out-of-range values are clamped: 1.5 becomes 1.0 and drops the effect, and -0.2 becomes 0.0,
    // which is fully transparent.
    value = qBound(0.0, value, 1.0);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    if (value >= 1.0) {
        // An opacity effect costs a render pass; a fully opaque view needs none.
        if (effect)
            view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        // Created only when alpha goes below 1, and then reused; the view takes ownership through
        // setGraphicsEffect.
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(value);
}

bool isHidden(const QWidget *view)
{
    // A null view counts as hidden.
    return !view || view->isHidden();
}

void setHidden(QWidget *view, bool hidden)
{
    if (view)
        view->setVisible(!hidden);
}

bool isUserInteractionEnabled(const QWidget *view)
{
    // This only concerns mouse events; keyboard input still reaches a view that has interaction
    // turned off.
    return view && !view->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void setUserInteractionEnabled(QWidget *view, bool enabled)
{
    if (view)
        view->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

QColor backgroundColor(const QWidget *view)
{
    if (!view)
        return {};
    const QVariant stored = view->property(kBackground);
    // An unset colour reads as transparent; hasBackgroundColor is what tells "never set" apart
    // from "set to transparent".
    return stored.isValid() ? stored.value<QColor>() : QColor(Qt::transparent);
}

bool hasBackgroundColor(const QWidget *view)
{
    return view && view->property(kBackground).isValid();
}

void setBackgroundColor(QWidget *view, const QColor &color)
{
    if (!view)
        return;
    view->setProperty(kBackground, color);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    // A colour with zero alpha turns auto-fill off, so nothing is painted, yet hasBackgroundColor
    // still reports true.
    view->setAutoFillBackground(color.alpha() > 0);
}

void setTextColor(QWidget *view, const QColor &color)
{
    if (!view)
        return;
    QPalette palette = view->palette();
    palette.setColor(QPalette::WindowText, color);
    // A label inside a button takes the button's text role for its own.
    palette.setColor(QPalette::ButtonText, color);
    // A field draws its text in the text colour and its placeholder in the same colour at half strength.
    if (qobject_cast<QLineEdit *>(view)) {
        palette.setColor(QPalette::Text, color);
        QColor placeholder = color;
        // The alpha is halved, rounding up: 255 gives 128, and 0 stays 0.
        placeholder.setAlpha((color.alpha() + 1) / 2);
        palette.setColor(QPalette::PlaceholderText, placeholder);
    }
    view->setPalette(palette);
}

void addSubview(QWidget *parent, QWidget *child)
{
    if (!parent || !child)
        return;
    // What is added to a scroll view scrolls with its content.
    if (auto *scroll = qobject_cast<ScrollView *>(parent))
        parent = scroll->contentView();
    const QRect geometry = child->geometry();
    // WA_WState_ExplicitShowHide is set only by an explicit show or hide call. A child never shown
    // is still shown here, while one explicitly hidden stays hidden.
    const bool hidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (child->parentWidget() != parent)
        child->setParent(parent);
    // The geometry read before reparenting is applied again, so the child keeps the frame it was
    // given.
    child->setGeometry(geometry);
    // Raised so that the most recently added child is on top of its siblings.
    child->raise();
    if (!hidden)
        child->show();
}

void removeFromSuperview(QWidget *view)
{
    if (!view)
        return;
    view->hide();
    // Once unparented, the widget is no longer deleted with its old parent; whoever holds it now
    // owns it.
    view->setParent(nullptr);
}

void bringSubviewToFront(QWidget *view)
{
    if (view)
        view->raise();
}

void endEditing(QWidget *view)
{
    if (!view)
        return;
    QWidget *focused = QApplication::focusWidget();
    // Focus is cleared only when the focused widget is the view itself or lies inside it; focus
    // elsewhere is left alone.
    if (focused && (focused == view || view->isAncestorOf(focused)))
        focused->clearFocus();
}

} // namespace platform
