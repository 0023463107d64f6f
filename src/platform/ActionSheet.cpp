/*
 * Builds an action sheet from its titles and a delegate. buttonTitles() orders the titles as
 * destructive, others, cancel, and the index of a title in that list is the index the delegate
 * receives. buildWidget() lays the buttons out over the backdrop from makeBackdrop(): every button
 * but cancel goes into a rounded group, and the cancel button sits in its own box at the bottom
 * with the group stacked above it. Each button is handed to wireButton() with its list index, and
 * tellDelegate() passes an index on only while the delegate still exists.
 */
#include "ActionSheet.h"

#include "Animation.h"
#include "PanelStyle.h"
#include "View.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr int kMargin = 8;
constexpr int kButtonHeight = 57;

QPushButton *makeButton(const QString &title, const QColor &color, bool bold, QWidget *parent)
{
    return panel::textButton(title, color, 20, kButtonHeight, bold, parent);
}

} // namespace

// The constructor is private, so every sheet is made here and held by a shared_ptr. The delegate
// is held weakly, so the sheet does not keep it alive.
std::shared_ptr<ActionSheet> ActionSheet::create(const QString &title,
                                                 std::weak_ptr<ActionSheetDelegate> delegate,
                                                 const QString &cancelButtonTitle,
                                                 const QString &destructiveButtonTitle,
                                                 const QStringList &otherButtonTitles)
{
    std::shared_ptr<ActionSheet> sheet(new ActionSheet);
    sheet->m_title = title;
    sheet->m_delegate = std::move(delegate);
    sheet->m_cancelTitle = cancelButtonTitle;
    sheet->m_destructiveTitle = destructiveButtonTitle;
    sheet->m_otherTitles = otherButtonTitles;
    return sheet;
}

// Example: destructive "Delete", others "A" and "B", cancel "Cancel" give ["Delete", "A", "B",
// "Cancel"]. An empty destructive or cancel title adds no button at all.
QStringList ActionSheet::buttonTitles() const
{
    QStringList titles;
    if (!m_destructiveTitle.isEmpty())
        titles << m_destructiveTitle;
    titles << m_otherTitles;
    if (!m_cancelTitle.isEmpty())
        titles << m_cancelTitle;
    return titles;
}

int ActionSheet::cancelButtonIndex() const
{
    // Cancel is always last when present, so the four titles above give 3. With an empty cancel
    // title the result is -1. The list is rebuilt on each call.
    return m_cancelTitle.isEmpty() ? -1 : int(buttonTitles().size()) - 1;
}

void ActionSheet::tellDelegate(int index)
{
    // If the delegate has already been destroyed, lock() yields null and the press is dropped
    // here.
    if (auto delegate = m_delegate.lock())
        delegate->actionSheetClickedButtonAtIndex(this, index);
}

QWidget *ActionSheet::buildWidget(QWidget *parent)
{
    QWidget *dim = makeBackdrop(parent, QStringLiteral("actionSheet"));

    // The sheet leaves kMargin clear on the left and right of the parent.
    const int width = parent->width() - 2 * kMargin;
    auto *group = new QFrame(dim);
    group->setObjectName(QStringLiteral("sheetGroup"));
    group->setStyleSheet(
        QStringLiteral("#sheetGroup { background: rgb(248,248,248); border-radius: 12px; }"));
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!m_title.isEmpty()) {
        auto *title = new QLabel(m_title, group);
        title->setObjectName(QStringLiteral("sheetTitle"));
        title->setAlignment(Qt::AlignCenter);
        title->setWordWrap(true);
        title->setContentsMargins(12, 12, 12, 12);
        title->setStyleSheet(QStringLiteral("font-size: 13px; color: rgb(143,143,143);"));
        layout->addWidget(title);
    }
    const QStringList titles = buttonTitles();
    const int cancel = cancelButtonIndex();
    auto wire = [this](QPushButton *button, int index) {
        wireButton(button, QStringLiteral("sheetButton"), index);
    };
    // The cancel index is skipped here because it gets its own box below. A 1-pixel line goes
    // above every button except the first one under no title, so no line sits on the group's top
    // edge.
    for (int i = 0; i < titles.size(); ++i) {
        if (i == cancel)
            continue;
        if (i > 0 || !m_title.isEmpty()) {
            auto *line = new QFrame(group);
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: rgba(0,0,0,46);"));
            layout->addWidget(line);
        }
        // Index 0 is destructive only when a destructive title was given; otherwise
        // destructiveButtonIndex() is -1 and no button matches.
        const bool destructive = i == destructiveButtonIndex();
        auto *button =
            makeButton(titles[i], destructive ? panel::kDestructiveText : panel::kButtonText, false, group);
        wire(button, i);
        layout->addWidget(button);
    }
    group->setFixedWidth(width);
    group->adjustSize();
    // y walks upward from the parent's bottom. Example with height 568: y starts at 560, the
    // cancel box takes 503..560, y becomes 495, and the group's bottom edge sits at 495. Without a
    // cancel button, the group ends at 560.
    int y = parent->height() - kMargin;
    if (cancel >= 0) {
        auto *cancelBox = new QFrame(dim);
        cancelBox->setObjectName(QStringLiteral("sheetCancel"));
        cancelBox->setStyleSheet(QStringLiteral("#sheetCancel { background: white; border-radius: 12px; }"));
        auto *cancelLayout = new QVBoxLayout(cancelBox);
        cancelLayout->setContentsMargins(0, 0, 0, 0);
        auto *button = makeButton(titles[cancel], panel::kButtonText, true, cancelBox);
        wire(button, cancel);
        cancelLayout->addWidget(button);
        y -= kButtonHeight;
        cancelBox->setGeometry(kMargin, y, width, kButtonHeight);
        y -= kMargin;
    }
    // The group's height comes from its size hint after its width is fixed, so the group is
    // exactly as tall as its rows.
    const int groupHeight = group->sizeHint().height();
    group->setGeometry(kMargin, y - groupHeight, width, groupHeight);
    return dim;
}

} // namespace platform
