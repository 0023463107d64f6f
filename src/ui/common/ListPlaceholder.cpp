#include "ListPlaceholder.h"

#include "CustomButton.h"
#include "Style.h"

#include "core/util/Fonts.h"

#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"

#include <QLabel>

namespace kit {

QString loadFailedText()
{
    return QStringLiteral("加载失败，下拉重新加载");
}

platform::TableViewCell *placeholderCell(platform::TableView *tableView, const QString &text)
{
    static const QString identifier = QStringLiteral("placeholderCell");
    // A queued cell with this identifier is reused; the setup in the branch runs only for a newly
    // made cell.
    platform::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, identifier);
        cell->setObjectName(QStringLiteral("placeholderCell"));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        platform::setBackgroundColor(cell, style::backgroundGrey());
        cell->textLabel()->setAlignment(Qt::AlignCenter);
    }
    // Set outside the branch because a reused cell still holds its previous text.
    cell->textLabel()->setText(text);
    return cell;
}

QString reloadNoteText()
{
    return QStringLiteral("加载失败，点击此处重新加载");
}

CustomButton *addReloadNote(QWidget *parent, const QRectF &frame, std::function<void()> reload)
{
    auto *note = new CustomButton(parent);
    note->setObjectName(QStringLiteral("reloadNote"));
    note->setText(reloadNoteText());
    note->setTitleFont(util::systemFont(15));
    note->setTitleColor(style::lightGrey());
    platform::setFrame(note, frame);
    platform::setHidden(note, true);
    // The note is the connection's context, so the connection goes when the button is destroyed;
    // an empty reload makes the tap do nothing.
    QObject::connect(note, &QAbstractButton::clicked, note, [reload = std::move(reload)] {
        if (reload)
            reload();
    });
    return note;
}

} // namespace kit
