#pragma once

#include <QRectF>
#include <QWidget>

class TabBarView;
class CustomButton;

class TabBarViewDelegate
{
public:
    virtual ~TabBarViewDelegate() = default;
    virtual void tabBarViewDidSelectAtIndex(TabBarView *tabBarView, int index) = 0;
};

// The floating bar of the four tabs "首页", "理财", "经纪人" and "我". A tap highlights its column at once
// and then tells the delegate, which decides whether the tab's screen is shown.
//
// Tags: column 200 + i, its button 10 + i, its icon 200 + i (inside the column), its title 1000 + i.
class TabBarView final : public QWidget
{
    Q_OBJECT
public:
    explicit TabBarView(const QRectF &frame, QWidget *parent = nullptr);

    // Not owned.
    TabBarViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TabBarViewDelegate *delegate) { m_delegate = delegate; }

    // Selects a tab from code exactly as a tap on its column would, telling the delegate too.
    void tabbarDidSelectAtIndex(int index);
    // The tap handler of every column.
    void itemClick(CustomButton *button);
    // Moves the highlight to a column without telling the delegate: the screen shown is already that
    // column's.
    void highlight(int index);

    // The highlighted column, -1 when none is.
    int highlightedIndex() const;

private:
    TabBarViewDelegate *m_delegate = nullptr;
};
