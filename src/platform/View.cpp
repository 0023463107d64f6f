#include "View.h"

#include "ScrollView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPointer>

namespace platform {

namespace {
constexpr const char *kTag = "qv_tag";
constexpr const char *kBackground = "qv_backgroundColor";

// The buttons a dialog named, kept as a child of the dialog so that they go with it.
class DialogButtons final : public QObject
{
public:
    explicit DialogButtons(QObject *dialog) : QObject(dialog) { setObjectName(QLatin1String(kName)); }
    static DialogButtons *of(const QWidget *dialog)
    {
        return dialog ? dynamic_cast<DialogButtons *>(
                            dialog->findChild<QObject *>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
                      : nullptr;
    }

    QPointer<QAbstractButton> defaultButton;
    QPointer<QAbstractButton> cancelButton;

private:
    static constexpr const char *kName = "qv_dialogButtons";
};
} // namespace

void setDialogButtons(QWidget *dialog, QAbstractButton *defaultButton, QAbstractButton *cancelButton)
{
    if (!dialog)
        return;
    DialogButtons *buttons = DialogButtons::of(dialog);
    if (!buttons)
        buttons = new DialogButtons(dialog);
    buttons->defaultButton = defaultButton;
    buttons->cancelButton = cancelButton;
}

QAbstractButton *dialogButton(const QWidget *dialog, bool isDefault)
{
    const DialogButtons *buttons = DialogButtons::of(dialog);
    if (!buttons)
        return nullptr;
    return isDefault ? buttons->defaultButton.data() : buttons->cancelButton.data();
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
    value = qBound(0.0, value, 1.0);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    if (value >= 1.0) {
        // An opacity effect costs a render pass; a fully opaque view needs none.
        if (effect)
            view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(value);
}

bool isHidden(const QWidget *view)
{
    return !view || view->isHidden();
}

void setHidden(QWidget *view, bool hidden)
{
    if (view)
        view->setVisible(!hidden);
}

bool isUserInteractionEnabled(const QWidget *view)
{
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
    view->setAutoFillBackground(color.alpha() > 0);
}

void setTextColor(QWidget *view, const QColor &color)
{
    if (!view)
        return;
    QPalette palette = view->palette();
    palette.setColor(QPalette::WindowText, color);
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
    const bool hidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (child->parentWidget() != parent)
        child->setParent(parent);
    child->setGeometry(geometry);
    child->raise();
    if (!hidden)
        child->show();
}

void removeFromSuperview(QWidget *view)
{
    if (!view)
        return;
    view->hide();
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
    if (focused && (focused == view || view->isAncestorOf(focused)))
        focused->clearFocus();
}

} // namespace platform
