#include "ListPlaceholder.h"

#include "Style.h"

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
    platform::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, identifier);
        cell->setObjectName(QStringLiteral("placeholderCell"));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        platform::setBackgroundColor(cell, style::backgroundGrey());
        cell->textLabel()->setAlignment(Qt::AlignCenter);
    }
    cell->textLabel()->setText(text);
    return cell;
}

} // namespace kit
