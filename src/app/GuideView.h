#pragma once

#include <QPointF>
#include <QRectF>
#include <QWidget>

class CustomButton;

// The three pages shown over everything at the first launch ("guide1" to "guide3"). The first two pages
// only scroll; a tap anywhere on the last one fades the guide out and removes it.
class GuideView final : public QWidget
{
    Q_OBJECT
public:
    explicit GuideView(const QRectF &frame, QWidget *parent = nullptr);

    int currentPage() const;
    void scrollToPage(int page, bool animated);
    void beginClick(QObject *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dragTo(double x);
    void endDrag(double dragged);

    QWidget *m_content = nullptr;
    CustomButton *m_lastPageButton = nullptr;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    double m_pressOffset = 0;
};
