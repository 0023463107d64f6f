/*
 * Attaches a button-index block as the completion of an alert or action sheet and then shows the
 * view. Each show-from-origin call for a sheet drops its origin arguments and goes through
 * showWithCompletionHandler, which calls config and then show. A null view does nothing, and its
 * block is dropped. An empty block leaves any completion already set on the view in place.
 */
#include "AlertBlocks.h"

// The platform's alert headers keep QPointer<QWidget> members: QWidget must be complete first.
#include <QWidget>

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"

namespace util {

void config(const std::shared_ptr<platform::AlertView> &alert, ButtonIndexBlock block)
{
    // An empty block does not clear the view's completion: the view keeps whatever completion it
    // already had.
    if (alert && block)
        alert->setCompletion(std::move(block));
}

void config(const std::shared_ptr<platform::ActionSheet> &sheet, ButtonIndexBlock block)
{
    if (sheet && block)
        sheet->setCompletion(std::move(block));
}

void showWithCompletionHandler(const std::shared_ptr<platform::AlertView> &alert, ButtonIndexBlock block)
{
    if (!alert)
        return;
    config(alert, std::move(block));
    // Shown only after config, so the completion is attached before any tap can reach it.
    alert->show();
}

void showWithCompletionHandler(const std::shared_ptr<platform::ActionSheet> &sheet, ButtonIndexBlock block)
{
    if (!sheet)
        return;
    config(sheet, std::move(block));
    sheet->show();
}

void showInView(const std::shared_ptr<platform::ActionSheet> &sheet, QWidget *view, ButtonIndexBlock block)
{
    Q_UNUSED(view);
    // Same path as every other origin: a null sheet shows nothing and its block is dropped.
    showWithCompletionHandler(sheet, std::move(block));
}

void showFromToolbar(const std::shared_ptr<platform::ActionSheet> &sheet, QWidget *toolbar,
                     ButtonIndexBlock block)
{
    Q_UNUSED(toolbar);
    showWithCompletionHandler(sheet, std::move(block));
}

void showFromTabBar(const std::shared_ptr<platform::ActionSheet> &sheet, QWidget *tabBar,
                    ButtonIndexBlock block)
{
    Q_UNUSED(tabBar);
    showWithCompletionHandler(sheet, std::move(block));
}

void showFromRect(const std::shared_ptr<platform::ActionSheet> &sheet, const QRectF &rect, QWidget *inView,
                  bool animated, ButtonIndexBlock block)
{
    Q_UNUSED(rect);
    Q_UNUSED(inView);
    Q_UNUSED(animated);
    showWithCompletionHandler(sheet, std::move(block));
}

void showFromBarButtonItem(const std::shared_ptr<platform::ActionSheet> &sheet, QWidget *item, bool animated,
                           ButtonIndexBlock block)
{
    Q_UNUSED(item);
    Q_UNUSED(animated);
    showWithCompletionHandler(sheet, std::move(block));
}

} // namespace util
