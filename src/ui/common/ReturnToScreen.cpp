#include "ui/common/ReturnToScreen.h"

#include "platform/NavigationController.h"
#include "ui/common/Shell.h"

namespace kit {

bool returnToScreen(const std::function<bool(platform::ViewController *)> &matches,
                    const std::function<void()> &after)
{
    const std::shared_ptr<platform::NavigationController> root = shell::rootNavigation();
    if (!root)
        return false;
    for (const std::shared_ptr<platform::ViewController> &screen : root->viewControllers()) {
        if (matches(screen.get())) {
            root->popToViewController(screen.get(), true);
            if (after)
                after();
            // Whatever the flow asked for on its way back, the floating bar covers only a tab's own
            // screen: over any other it would hide that screen's bottom bar and take its clicks.
            if (!shell::isTabScreen(screen.get()))
                shell::tabBarAnimateHidden();
            return true;
        }
    }
    return false;
}

} // namespace kit
