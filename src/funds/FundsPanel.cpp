/*
 * Base of the payment panels: it keeps the remove-then-release lifecycle and builds the shared
 * dimmed box. A subclass calls buildBox first, because addMessageLabel, addEntryField and
 * addBottomButtons all parent into the m_backView it creates. Subclasses report isBusy, so
 * removeSelf and releaseIfIdle delete a panel only once it is both removed and idle. lifetime
 * hands out only a weak reference to m_alive, which expires when the panel is destroyed.
 */
#include "FundsPanel.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Style.h"

#include "platform/View.h"

#include <QLabel>
#include <QLineEdit>

void FundsPanel::paintBackground(CustomButton *button, const QColor &color)
{
    // A button draws its background picture, not the window colour of its palette.
    QPixmap fill(1, 1);
    // A 1×1 pixmap of the colour serves as the button's background picture.
    fill.fill(color);
    button->setBackgroundImage(fill);
}

FundsPanel::FundsPanel(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    platform::setFrame(this, frame);
}

FundsPanel::~FundsPanel() = default;

void FundsPanel::bigBTnClick()
{
    platform::endEditing(this);
}

std::function<std::weak_ptr<const void>()> FundsPanel::lifetime() const
{
    // Only the weak reference is captured, so the returned function never keeps the token alive;
    // once the panel is destroyed it yields an expired pointer.
    const std::weak_ptr<const void> alive = m_alive;
    return [alive] { return alive; };
}

void FundsPanel::removeSelf()
{
    platform::endEditing(this);
    platform::removeFromSuperview(this);
    // The flag is set before releaseIfIdle, which deletes only a removed panel. An idle panel is
    // queued for deletion here; a busy one waits for a later releaseIfIdle.
    m_removed = true;
    releaseIfIdle();
}

void FundsPanel::releaseIfIdle()
{
    // A panel still on screen never deletes itself, however idle it is. deleteLater defers the
    // deletion to the event loop, so the current call can finish.
    if (m_removed && !isBusy())
        deleteLater();
}

QRectF FundsPanel::centredBoxFrame() const
{
    const QRectF bounds = platform::bounds(this);
    const double width = bounds.width() - 60;
    // The box is W - 60 wide, leaving 30 on each side, and is centred on m_boxHeight, so buildBox
    // must set that first. For example, bounds of 375×667 and a height of 200 give (30, 233.5,
    // 315, 200).
    return QRectF((bounds.width() - width) / 2, (bounds.height() - m_boxHeight) / 2, width, m_boxHeight);
}

void FundsPanel::buildBox(double height, const QString &title)
{
    m_boxHeight = height;
    const QRectF bounds = platform::bounds(this);
    m_bigBtn = new CustomButton(this);
    m_bigBtn->setObjectName(QStringLiteral("bigBtn"));
    // The big button covers the whole panel, and its half-transparent black dims whatever lies
    // beneath.
    platform::setFrame(m_bigBtn, bounds);
    paintBackground(m_bigBtn, QColor(0, 0, 0, 128));
    connect(m_bigBtn, &QAbstractButton::clicked, this, &FundsPanel::bigBTnClick);

    m_backView = new QWidget(m_bigBtn);
    m_backView->setObjectName(QStringLiteral("backView"));
    platform::setFrame(m_backView, centredBoxFrame());
    // Inside a button the palette's window colour is not drawn; the style sheet's is.
    m_backView->setAttribute(Qt::WA_StyledBackground);
    m_backView->setStyleSheet(QStringLiteral("#backView { background: white; }"));

    const double width = bounds.width() - 60;
    QLabel *titleLabel = util::labelWithFrame(m_backView, QRectF(0, 0, width, 40), title, Qt::AlignHCenter);
    platform::setTextColor(titleLabel, style::darkGrey());
    auto *rule = new QLabel(m_backView);
    // The one-point rule sits at y 39, the last line of the 40-high title row.
    platform::setFrame(rule, QRectF(0, 39, width, 1));
    platform::setBackgroundColor(rule, style::backgroundGrey());
}

QLabel *FundsPanel::addMessageLabel()
{
    const double width = platform::bounds(this).width();
    // The message starts at (10, 41), just under the rule, and is W - 80 wide, so it ends 10 short
    // of the box's right edge.
    QLabel *message = util::makeLabel(m_backView, QRectF(10, 41, width - 80, 50), QString(),
                                      {.color = style::darkGrey(), .wordWrap = true});
    message->setObjectName(QStringLiteral("titleLB"));
    return message;
}

QLineEdit *FundsPanel::addEntryField(const QRectF &frame, const QString &placeholder, const QColor &textColor)
{
    // Each call replaces m_firmTextField, so firmTextField returns the field added last.
    m_firmTextField =
        util::textFieldWithFrame(m_backView, frame, placeholder, false, util::KeyboardTypeNumberPad);
    m_firmTextField->setObjectName(QStringLiteral("firmTextField"));
    util::setFieldColors(m_firmTextField, textColor, style::lightGrey());
    util::setBoldPlaceholder(m_firmTextField, 17);
    return m_firmTextField;
}

void FundsPanel::addBottomButtons(double y, std::function<void(int tag)> tapped)
{
    const double width = platform::bounds(this).width() - 60;
    // addButton captures by reference, which holds because it runs only inside this call. The
    // connected lambda copies tapped and tag so they outlive the call.
    const auto addButton = [&](const QString &title, const QColor &color, double x, int tag) {
        auto *button = new CustomButton(m_backView);
        platform::setFrame(button, QRectF(x, y, width / 2, 39));
        paintBackground(button, Qt::white);
        button->setText(title);
        button->setTitleColor(color);
        button->setTitleFont(util::systemFont(17));
        platform::setTag(button, tag);
        connect(button, &QAbstractButton::clicked, this, [tapped, tag] { tapped(tag); });
        return button;
    };
    // Each button takes half the box width and is 39 high: cancel on the left with tag 10, confirm
    // on the right with tag 11.
    CustomButton *cancel = addButton(QStringLiteral("取消"), style::darkGrey(), 0, 10);
    CustomButton *confirm = addButton(QStringLiteral("确定"), style::brandBlue(), width / 2, 11);
    // Typed into the box, Enter confirms and Escape cancels, as the two buttons do.
    platform::setDialogButtons(this, confirm, cancel);
    auto *divider = new QLabel(m_backView);
    // A one-point divider between the two buttons and a rule along their top edge.
    platform::setFrame(divider, QRectF(width / 2, y, 1, 39));
    platform::setBackgroundColor(divider, style::lightGrey());
    auto *rule = new QLabel(m_backView);
    platform::setFrame(rule, QRectF(0, y, width, 1));
    platform::setBackgroundColor(rule, style::lightGrey());
}
