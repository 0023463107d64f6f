#pragma once

#include <QRectF>

#include <functional>
#include <memory>

class QWidget;

namespace platform {
class AlertView;
class ActionSheet;
} // namespace platform

// Alerts and action sheets that report the tapped button's index to a block. The block stays attached
// (the view's completion) and runs after the view's delegate, if it has one, on every tap.
namespace util {

using ButtonIndexBlock = std::function<void(int buttonIndex)>;

// Attaches the block (when given) without showing.
void config(const std::shared_ptr<platform::AlertView> &alert, ButtonIndexBlock block);
void config(const std::shared_ptr<platform::ActionSheet> &sheet, ButtonIndexBlock block);

// Attaches the block (when given), then shows.
void showWithCompletionHandler(const std::shared_ptr<platform::AlertView> &alert, ButtonIndexBlock block);
void showWithCompletionHandler(const std::shared_ptr<platform::ActionSheet> &sheet, ButtonIndexBlock block);

// The sheet's show operations by origin: the sheet always slides up inside the key window, so each of them
// attaches the block and shows it there; the origin arguments say nothing more.
void showInView(const std::shared_ptr<platform::ActionSheet> &sheet, QWidget *view, ButtonIndexBlock block);
void showFromToolbar(const std::shared_ptr<platform::ActionSheet> &sheet, QWidget *toolbar,
                     ButtonIndexBlock block);
void showFromTabBar(const std::shared_ptr<platform::ActionSheet> &sheet, QWidget *tabBar,
                    ButtonIndexBlock block);
void showFromRect(const std::shared_ptr<platform::ActionSheet> &sheet, const QRectF &rect, QWidget *inView,
                  bool animated, ButtonIndexBlock block);
void showFromBarButtonItem(const std::shared_ptr<platform::ActionSheet> &sheet, QWidget *item, bool animated,
                           ButtonIndexBlock block);

} // namespace util
