#pragma once

#include "platform/ViewController.h"

#include <functional>

namespace kit {

// Going back to an earlier screen of a flow by its class: the root navigation's screens are walked from the
// root upward, the first one that is the class (or a subclass) is popped to, animated, and only then does
// `after` run (a tab-bar move, a notification); the floating tab bar then stays away from a screen that is
// not a tab's own. With no such screen nothing happens and false comes back.
bool returnToScreen(const std::function<bool(platform::ViewController *)> &matches,
                    const std::function<void()> &after = {});

template<class Screen> bool returnTo(const std::function<void()> &after = {})
{
    return returnToScreen([](platform::ViewController *screen) { return dynamic_cast<Screen *>(screen); },
                          after);
}

} // namespace kit
