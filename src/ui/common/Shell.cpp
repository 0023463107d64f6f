/*
 * Keeps the registered shell behind a weak pointer in a function-local static. The free functions
 * in the shell namespace forward to whichever shell is current, or return a fixed fallback when
 * there is none.
 */
#include "Shell.h"

#include "platform/NavigationController.h"

namespace {

std::weak_ptr<Shell> &registered()
{
    // The static is created on first use, so registration works even from code that runs during
    // static initialization.
    static std::weak_ptr<Shell> shell;
    return shell;
}

} // namespace

Shell *Shell::current()
{
    // The shell lives as long as the application delegate that owns it; screens only borrow it for a call.
    return registered().lock().get();
}

void Shell::setCurrent(const std::shared_ptr<Shell> &shell)
{
    // Only a weak reference is kept; passing a null pointer clears the registration.
    registered() = shell;
}

namespace shell {

std::shared_ptr<platform::NavigationController> rootNavigation()
{
    Shell *s = Shell::current();
    return s ? s->rootNavigation() : nullptr;
}

void tabBarAnimateHide()
{
    if (Shell *s = Shell::current())
        s->tabBarAnimateHide();
}

void tabBarAnimateShow()
{
    if (Shell *s = Shell::current())
        s->tabBarAnimateShow();
}

void tabBarAnimateHidden()
{
    if (Shell *s = Shell::current())
        s->tabBarAnimateHidden();
}

bool isTabScreen(const platform::ViewController *screen)
{
    Shell *s = Shell::current();
    return s && s->isTabScreen(screen);
}

void tabBarAnimateShowW()
{
    if (Shell *s = Shell::current())
        s->tabBarAnimateShowW();
}

int tabBarSelectedIndex()
{
    Shell *s = Shell::current();
    // -1 matches what a shell reports before its first tab is shown.
    return s ? s->tabBarSelectedIndex() : -1;
}

void selectTab(int index)
{
    if (Shell *s = Shell::current())
        s->selectTab(index);
}

void tabScreenShown(int index)
{
    if (Shell *s = Shell::current())
        s->tabScreenShown(index);
}

void presentLogin(Shell::LoginBlock block, bool isHome)
{
    // Without a shell the login screen is not shown and the block never runs.
    if (Shell *s = Shell::current())
        s->presentLogin(std::move(block), isHome);
}

} // namespace shell
