#pragma once

#include "Clock.h"

#include <QWidget>

namespace platform {

// The small turning spinner of lists and buttons. It turns on the platform clock while animating and,
// unless told otherwise, is hidden while stopped.
class ActivityIndicatorView : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Gray, White, WhiteLarge };

    explicit ActivityIndicatorView(Style style = Style::Gray, QWidget *parent = nullptr);

    Style style() const { return m_style; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style m_style;
    bool m_animating = false;
    bool m_hidesWhenStopped = true;
    int m_step = 0;
    Timer m_timer;
};

} // namespace platform
