#pragma once

#include "ViewController.h"

#include <vector>

namespace platform {

// A stack of screens. Pushes and pops slide on the platform clock when animated; every appearance call
// is made from here, so the order is the same on every path.
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    NavigationController() = default;
    explicit NavigationController(std::shared_ptr<ViewController> root);
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>> &viewControllers() const { return m_stack; }
    ViewController *topViewController() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }
    std::shared_ptr<ViewController> topViewControllerShared() const
    {
        return m_stack.empty() ? nullptr : m_stack.back();
    }

    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(ViewController *controller,
                                                                     bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);

    // Our screens draw their own top bars; the platform bar is only a flag here.
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated);

    bool isTransitioning() const { return m_transitioning; }

protected:
    void loadView() override;
    ViewController *appearanceChild() const override { return topViewController(); }

private:
    void transition(ViewController *from, ViewController *to, bool pushing, bool animated,
                    std::vector<std::shared_ptr<ViewController>> released);
    void layoutChild(ViewController *controller);

    std::vector<std::shared_ptr<ViewController>> m_stack;
    bool m_barHidden = false;
    bool m_transitioning = false;
    bool m_transitionPushes = false;
};

} // namespace platform
