/*
 * Forwards show, hide and visibility queries to the current key window; without one, show and hide
 * do nothing and isVisible returns false.
 */
#include "ProgressHud.h"

#include "Application.h"
#include "Window.h"

namespace platform {

void ProgressHud::show(bool blocksTouches)
{
    if (Window *window = Application::shared().keyWindow())
        window->showProgress(blocksTouches);
}

void ProgressHud::hide()
{
    if (Window *window = Application::shared().keyWindow())
        window->hideProgress();
}

bool ProgressHud::isVisible()
{
    Window *window = Application::shared().keyWindow();
    return window && window->isProgressVisible();
}

} // namespace platform
