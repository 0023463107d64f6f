#pragma once

#include <QJsonValue>

#include <functional>
#include <memory>

namespace platform {
class NavigationController;
class ViewController;
} // namespace platform

// What a screen may ask of the application's shell: the root navigation, the floating tab bar and the
// login. The application delegate implements it and registers itself at launch; screens never include the
// shell's own headers, so the screen libraries do not depend on the application.
class Shell
{
public:
    // Runs after a login from a presented login screen, with the user record's broker flag.
    using LoginBlock = std::function<void(const QJsonValue &isEcoman)>;

    virtual ~Shell() = default;

    // The registered shell, or null (before launch, in tests of a lone screen).
    static Shell *current();
    // Registers the shell; it is held weakly, so a shell that goes unregisters itself.
    static void setCurrent(const std::shared_ptr<Shell> &shell);

    virtual std::shared_ptr<platform::NavigationController> rootNavigation() const = 0;

    // The bar slides out below the window or back in 0.25 s (Hide / Show), or jumps there at once
    // (Hidden / ShowW).
    virtual void tabBarAnimateHide() = 0;
    virtual void tabBarAnimateShow() = 0;
    virtual void tabBarAnimateHidden() = 0;
    virtual void tabBarAnimateShowW() = 0;

    // A screen that a tab shows (home, products, broker, "我"): the only screens the floating bar
    // may cover.
    virtual bool isTabScreen(const platform::ViewController *screen) const = 0;
    // The tab whose screen is shown, -1 before the first.
    virtual int tabBarSelectedIndex() const = 0;
    // Selects a tab as a tap on its column would, with the login and broker gates.
    virtual void selectTab(int index) = 0;
    // A tab's own screen is shown again by going back along the stack, not by a tab choice: that tab is
    // the selected and lit one from now on.
    virtual void tabScreenShown(int index) = 0;

    // Presents the login screen inside a navigation of its own; after a login it closes and runs block.
    // isHome: leaving it by its back button selects the home tab rather than the current one.
    virtual void presentLogin(LoginBlock block, bool isHome = false) = 0;
};

// The same operations for code that does not care whether a shell is there: each is a no-op without one.
namespace shell {

std::shared_ptr<platform::NavigationController> rootNavigation();
void tabBarAnimateHide();
void tabBarAnimateShow();
void tabBarAnimateHidden();
void tabBarAnimateShowW();
// False without a shell.
bool isTabScreen(const platform::ViewController *screen);
// -1 without a shell.
int tabBarSelectedIndex();
void selectTab(int index);
void tabScreenShown(int index);
void presentLogin(Shell::LoginBlock block, bool isHome = false);

} // namespace shell
