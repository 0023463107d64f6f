/*
 * Builds an alert box. create() passes the title and message through shownText() with their
 * limits. buttonTitles() puts cancel first, and that order gives the indices the delegate
 * receives. buildWidget() makes a 270-wide box centred on the backdrop, with texts on top and then
 * buttons: two buttons side by side, any other count stacked one per row. Each button is wired
 * with its index, and tellDelegate() reaches the delegate only while it still exists.
 */
#include "AlertView.h"

#include "PanelStyle.h"
#include "ShownText.h"
#include "View.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr int kBoxWidth = 270;
constexpr int kButtonHeight = 44;

QPushButton *makeButton(const QString &title, bool bold, QWidget *parent)
{
    return panel::textButton(title, panel::kButtonText, 17, kButtonHeight, bold, parent);
}

QFrame *makeLine(Qt::Orientation orientation, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setStyleSheet(QStringLiteral("background: rgba(0,0,0,46); border: none;"));
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

// A title has one or two lines of the alert's width.
constexpr int kAlertTitleMaxChars = 60;

} // namespace

std::shared_ptr<AlertView> AlertView::create(const QString &title, const QString &message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             const QString &cancelButtonTitle,
                                             const QStringList &otherButtonTitles)
{
    std::shared_ptr<AlertView> alert(new AlertView);
    // The title is cut to kAlertTitleMaxChars characters and two lines.
    alert->m_title = shownText(title, kAlertTitleMaxChars, 2);
    alert->m_message = shownText(message, kAlertMessageMaxChars, kAlertMessageMaxLines);
    alert->m_delegate = std::move(delegate);
    alert->m_cancelTitle = cancelButtonTitle;
    alert->m_otherTitles = otherButtonTitles;
    return alert;
}

std::shared_ptr<AlertView> AlertView::showPlain(const QString &title, const QString &message,
                                                const QString &buttonTitle)
{
    // The delegate is empty, so presses reach no one. The single title is passed as the cancel
    // title, which makes it index 0.
    auto alert = create(title, message, {}, buttonTitle);
    alert->show();
    return alert;
}

// Example: cancel "No" and others ["Yes"] give ["No", "Yes"], with cancel at 0. An empty cancel
// title leaves the other titles starting at 0.
QStringList AlertView::buttonTitles() const
{
    QStringList titles;
    if (!m_cancelTitle.isEmpty())
        titles << m_cancelTitle;
    titles << m_otherTitles;
    return titles;
}

void AlertView::tellDelegate(int index)
{
    if (auto delegate = m_delegate.lock())
        delegate->alertViewClickedButtonAtIndex(this, index);
}

QWidget *AlertView::buildWidget(QWidget *parent)
{
    QWidget *dim = makeBackdrop(parent, QStringLiteral("alertView"));

    auto *box = new QFrame(dim);
    box->setObjectName(QStringLiteral("alertBox"));
    box->setStyleSheet(QStringLiteral("#alertBox { background: rgb(248,248,248); border-radius: 12px; }"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *texts = new QWidget(box);
    auto *textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(16, 20, 16, 20);
    textLayout->setSpacing(6);
    if (!m_title.isEmpty()) {
        auto *title = new QLabel(m_title, texts);
        title->setObjectName(QStringLiteral("alertTitle"));
        title->setAlignment(Qt::AlignCenter);
        title->setWordWrap(true);
        title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600; color: black;"));
        textLayout->addWidget(title);
    }
    if (!m_message.isEmpty()) {
        auto *message = new QLabel(m_message, texts);
        message->setObjectName(QStringLiteral("alertMessage"));
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        message->setTextFormat(Qt::PlainText);
        message->setStyleSheet(QStringLiteral("font-size: 13px; color: black;"));
        textLayout->addWidget(message);
    }
    layout->addWidget(texts);

    const QStringList titles = buttonTitles();
    auto wire = [this](QPushButton *button, int index) {
        wireButton(button, QStringLiteral("alertButton"), index);
    };
    // With two buttons, both get stretch 1 so they share the width, with a vertical line between
    // them. Only a button at the cancel index is bold, so two non-cancel buttons are both plain.
    if (titles.size() == 2) {
        layout->addWidget(makeLine(Qt::Horizontal, box));
        auto *row = new QWidget(box);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(0);
        for (int i = 0; i < 2; ++i) {
            if (i == 1)
                rowLayout->addWidget(makeLine(Qt::Vertical, row));
            auto *button = makeButton(titles[i], i == cancelButtonIndex(), row);
            wire(button, i);
            rowLayout->addWidget(button, 1);
        }
        layout->addWidget(row);
    } else {
        // Any other count is stacked with a line above each button. A lone button is never bold,
        // even as cancel. With no buttons, the box holds only its texts.
        for (int i = 0; i < titles.size(); ++i) {
            layout->addWidget(makeLine(Qt::Horizontal, box));
            auto *button = makeButton(titles[i], i == cancelButtonIndex() && titles.size() > 1, box);
            wire(button, i);
            layout->addWidget(button);
        }
    }
    box->setFixedWidth(kBoxWidth);
    box->adjustSize();
    // A wrapped message is as tall as its lines at the box's width, which the size hint does not know.
    const int wanted = box->hasHeightForWidth() ? box->heightForWidth(kBoxWidth) : box->sizeHint().height();
    // The height is capped at the parent's height minus 40, which leaves at least 20 above and
    // below once centred. Example: a parent 480 tall and a wanted height of 500 give height 440 at
    // y 20.
    const int height = qMin(wanted, parent->height() - 40);
    box->setGeometry((parent->width() - kBoxWidth) / 2, (parent->height() - height) / 2, kBoxWidth, height);
    return dim;
}

} // namespace platform
