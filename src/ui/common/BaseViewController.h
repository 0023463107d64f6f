#pragma once

#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QRectF>
#include <QString>

class QWidget;

// The base of every full screen. The root navigation hides its own bar, so a screen draws its 64-point
// top bar with one of the builders below, once, while it loads its view, into the view it passes (as a
// rule its own) and lays its content out below y = 64. The bar belongs to that view.
//
// The parts of a bar carry object names that tests can find: "navBar", "navTitle", "navBackButton" (the
// 40 x 40 back target), "navBackImage", "navRightButton" and "navRightImage".
class BaseViewController : public platform::ViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate
{
    Q_OBJECT
public:
    BaseViewController();
    ~BaseViewController() override;

    // The blue bar with its title, and the back control when isBack.
    void TshowNavBarDefaultHUDByNavTitle(const QString &title, QWidget *inView, bool isBack);
    // The same bar with a text button on the right that calls rightBtnClick (present even with an empty
    // title).
    void TshowNavBarWithTwoBtnHUDByNavTitle(const QString &title, const QString &rightTitle, QWidget *inView,
                                            bool isBack);
    // The same bar with the image named rightBut on the right and a tap target that calls rightBtnClick.
    void homeNavBarWithTwoImageHUDByNavTitle(const QString &title, const QString &rightBut, QWidget *inView,
                                             bool isBack);
    // The default bar on a clear background, for screens that draw their own colour behind it.
    void showTransparentNavBarDefaultHUDByNavTitle(const QString &title, QWidget *inView, bool isBack);

    // The blue bar with its title and no back control.
    void showNavBarDefaultHUDByNavTitle(const QString &title, QWidget *inView);
    // A bar drawn from the image "top" with a left image control (the standard back when isBack) and a
    // right image control.
    void showNavBarWithTwoImageHUDByNavTitle(const QString &title, const QString &rightBut,
                                             const QString &leftBut, QWidget *inView, bool isBack);
    // An alert with no title, the message and the single button "好".
    void errorTipHUDByMsg(const QString &msg);

    // How a screen goes back. The floating tab bar moves before the pop, so that the screen coming back
    // has the last word on it as it appears.
    enum class Back {
        // The standard back: the tab bar slides back in, then this screen is popped, animated.
        ShowTabBar,
        // The screen is popped, animated; the tab bar stays where it is.
        LeaveTabBar,
        // Back to another pushed screen: the tab bar jumps out of sight (in case it showed), then the pop.
        KeepTabBarHidden,
        // The tab bar slides out of sight, then the pop.
        HideTabBar,
        // A presented screen goes away, animated; the tab bar stays where it is.
        Dismiss,
    };
    // What the back control does; a screen whose back is not the standard one says so where it is made
    // (or where its opener tells it where it was opened from).
    Back backStyle() const { return m_backStyle; }
    void setBackStyle(Back style) { m_backStyle = style; }
    // The back control's action: goBack(backStyle()). A screen overrides it only to hold back or to decide
    // it as it happens.
    virtual void popVCAction(QObject *sender);
    // Leaves this screen as `how` says.
    void goBack(Back how);
    // The right control of a bar; does nothing here.
    virtual void rightBtnClick(QObject *sender);

    // The screen's one table, made on the first call with that frame (later frames are ignored). The
    // screen is its data source and delegate; the caller adds it to its view.
    platform::TableView *getTableView(const QRectF &frame);

    QWidget *navMapBarView() const { return m_navMapBarView; }
    void setNavMapBarView(QWidget *view) { m_navMapBarView = view; }

    // Replaces the root view (form screens make their form the root); a touch on its background still
    // ends editing.
    void setView(QWidget *view);

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *addBar(const QString &title, QWidget *inView, bool isBack, bool clear);
    void addBackControl(QWidget *bar);
    void addTitle(QWidget *bar, const QString &title);
    static void keepTitleClear(QWidget *bar, double inset);
    void addRightImageControl(QWidget *bar, const QString &image, const QRectF &imageFrame);
    void watchBackgroundTouches();

    Back m_backStyle = Back::ShowTabBar;
    QPointer<QWidget> m_navMapBarView;
    QPointer<QWidget> m_watchedView;
    QPointer<platform::TableView> m_tableView;
};
