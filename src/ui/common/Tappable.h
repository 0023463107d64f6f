#pragma once

#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <utility>

namespace kit {

// A widget (or label) that runs its action on a click: a press, then a release still inside it. The press is
// taken so that nothing under it reacts, which is what a dimming cover or a panel's backdrop wants.
template<class Base> class Tappable : public Base
{
public:
    Tappable(QWidget *parent, std::function<void()> tapped) : Base(parent), m_tapped(std::move(tapped)) {}

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (this->rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

} // namespace kit
