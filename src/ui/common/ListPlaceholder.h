#pragma once

#include <QRectF>
#include <QString>

#include <functional>

class CustomButton;
class QWidget;

namespace platform {
class TableView;
class TableViewCell;
} // namespace platform

// The one row a list shows in place of rows it does not have: its empty-list text ("暂无数据") when it
// loaded and has none, or, when its load failed, that it failed and how to try again. A list that could not
// be loaded never says that it is empty.
namespace kit {

// The placeholder row's height.
constexpr double kPlaceholderRowHeight = 44;

// What a pulled list shows after a load that failed, while it has no rows.
QString loadFailedText();

// The placeholder row: the text centred on the background grey, not selectable.
platform::TableViewCell *placeholderCell(platform::TableView *tableView, const QString &text);

// What a part of a screen shows in place of what it could not load: that it failed, and that a tap there
// asks again.
QString reloadNoteText();

// That note as a button over the frame, named "reloadNote", made hidden: the screen shows it when its
// load fails and hides it when the load comes. A tap runs reload.
CustomButton *addReloadNote(QWidget *parent, const QRectF &frame, std::function<void()> reload);

} // namespace kit
