/*
 * Builds each screen's top bar and the back and background-touch behaviour every screen inherits.
 * Most builders go through addBar, while the image variant builds its own bar. addTitle,
 * addBackControl and addRightImageControl then add the parts, and each calls keepTitleClear, which
 * only ever widens the title's inset, so the widest control decides whatever the order. An event
 * filter on the root view ends editing on a background press, and both viewDidLoad and setView
 * move it onto the current view. goBack moves the tab bar first and then pops or dismisses.
 */
#include "BaseViewController.h"

#include "CustomButton.h"
#include "Images.h"
#include "Style.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/View.h"
#include "ui/common/Shell.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

BaseViewController::BaseViewController() = default;

BaseViewController::~BaseViewController()
{
    // Detaching the screen as data source and delegate first means a table that lives on under its
    // parent keeps no pointer to this screen.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
        // A table the screen never added to a view has no other owner.
        if (!m_tableView->parent())
            delete m_tableView.data();
    }
}

void BaseViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    watchBackgroundTouches();
}

void BaseViewController::setView(QWidget *newView)
{
    platform::ViewController::setView(newView);
    watchBackgroundTouches();
}

void BaseViewController::watchBackgroundTouches()
{
    // There is nothing to watch before the view exists, and the same view is never filtered twice
    // over repeated calls.
    if (!isViewLoaded() || m_watchedView == view())
        return;
    // The replaced root stops being filtered, so presses on it no longer end editing here.
    if (m_watchedView)
        m_watchedView->removeEventFilter(this);
    m_watchedView = view();
    m_watchedView->installEventFilter(this);
}

bool BaseViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A press reaches the root view only when nothing on it took the touch: the background was touched.
    if (watched == m_watchedView && event->type() == QEvent::MouseButtonPress) {
        // Returning true swallows the press once editing has ended, so the root view itself never
        // receives it.
        platform::endEditing(m_watchedView);
        return true;
    }
    return platform::ViewController::eventFilter(watched, event);
}

QWidget *BaseViewController::addBar(const QString &title, QWidget *inView, bool isBack, bool clear)
{
    // Without a view no bar is made, and the builders that add to the bar stop on this null.
    if (!inView)
        return nullptr;
    const double w = inView->width();
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("navBar"));
    platform::setFrame(bar, QRectF(0, 0, w, 64));
    // A clear bar shows whatever the screen draws behind it; otherwise it takes the brand blue.
    platform::setBackgroundColor(bar, clear ? QColor(Qt::transparent) : style::brandBlue());

    addTitle(bar, title);

    if (isBack)
        addBackControl(bar);
    platform::addSubview(inView, bar);
    return bar;
}

void BaseViewController::addBackControl(QWidget *bar)
{
    auto *image = new CustomButton(bar);
    image->setObjectName(QStringLiteral("navBackImage"));
    image->setImage(imageNamed(QStringLiteral("back")));
    platform::setFrame(image, QRectF(18, 32, 20, 20));

    // The image is small; the target around it is what a finger hits.
    auto *target = new CustomButton(bar);
    target->setObjectName(QStringLiteral("navBackButton"));
    // The 40 x 40 target centres on the 20 x 20 image: 8 + 20 = 18 + 10 = 28 across and 22 + 20 =
    // 32 + 10 = 42 down.
    platform::setFrame(target, QRectF(8, 22, 40, 40));
    // The target passes itself as the sender, so an override of popVCAction can tell which control
    // fired.
    connect(target, &QAbstractButton::clicked, this, [this, target] { popVCAction(target); });
    keepTitleClear(bar, 50);
}

void BaseViewController::addTitle(QWidget *bar, const QString &title)
{
    // The title starts as wide as the bar, from y = 20 to the bar's bottom at 64, and
    // keepTitleClear then pulls it in.
    QLabel *titleLabel = util::makeLabel(bar, QRectF(0, 20, bar->width(), 44), title,
                                         {.size = 19, .color = Qt::white, .alignment = Qt::AlignCenter});
    titleLabel->setObjectName(QStringLiteral("navTitle"));
    // An inset of 10 keeps even a bar without controls from running the title to its edges.
    keepTitleClear(bar, 10);
}

void BaseViewController::keepTitleClear(QWidget *bar, double inset)
{
    // The title stays centred on the bar, as far in from both sides as the controls on either side need
    // (the back control 50 points, a right button 70): a long title ends in "…" between them instead of
    // running under them.
    auto *titleLabel = bar->findChild<QLabel *>(QStringLiteral("navTitle"), Qt::FindDirectChildrenOnly);
    if (!titleLabel)
        return;
    const double current = platform::frame(titleLabel).left();
    // On a 375-wide bar the title starts with its left at 10. The back control makes it max(10,
    // 50) = 50, so the title is 275 wide; a right control then gives max(50, 70) = 70, so it is
    // 235 wide. A later, smaller inset never pulls the title back out.
    const double kept = std::max(current, inset);
    platform::setFrame(titleLabel, QRectF(kept, 20, bar->width() - 2 * kept, 44));
}

void BaseViewController::addRightImageControl(QWidget *bar, const QString &image, const QRectF &imageFrame)
{
    auto *target = new CustomButton(bar);
    target->setObjectName(QStringLiteral("navRightButton"));
    // The target ends 10 points from the bar's right edge, and the caller sets the image's frame
    // on its own.
    platform::setFrame(target, QRectF(bar->width() - 70, 27, 60, 30));
    connect(target, &QAbstractButton::clicked, this, [this, target] { rightBtnClick(target); });

    // The image only shows; the wider target under it takes the touch.
    auto *rightImage = new QLabel(bar);
    rightImage->setObjectName(QStringLiteral("navRightImage"));
    rightImage->setPixmap(imageNamed(image));
    rightImage->setScaledContents(true);
    platform::setUserInteractionEnabled(rightImage, false);
    platform::setFrame(rightImage, imageFrame);
    keepTitleClear(bar, 70);
}

void BaseViewController::TshowNavBarDefaultHUDByNavTitle(const QString &title, QWidget *inView, bool isBack)
{
    addBar(title, inView, isBack, false);
}

void BaseViewController::TshowNavBarWithTwoBtnHUDByNavTitle(const QString &title, const QString &rightTitle,
                                                            QWidget *inView, bool isBack)
{
    QWidget *bar = addBar(title, inView, isBack, false);
    if (!bar)
        return;
    auto *right = new CustomButton(bar);
    right->setObjectName(QStringLiteral("navRightButton"));
    right->setText(rightTitle);
    right->setTitleFont(util::systemFont(14));
    right->setTitleAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->setTitleColor(Qt::white);
    // The title keeps off the button's edge as far as it leaves room for it (a four-character title,
    // "历史投资", nearly fills the button), and the button stands 8 points in from the screen's edge, as the
    // back arrow does from the other, so that such a title shows whole on the narrowest screen.
    const double titleWidth = QFontMetricsF(right->font()).horizontalAdvance(rightTitle);
    // A title 40 points wide gets a right margin of floor((60 - 40) / 2) = 10, one 56 wide gets 2,
    // and one wider than 60 gets 0 and keeps the whole button.
    right->setContentsMargins(0, 0, int(qBound(0.0, std::floor((60 - titleWidth) / 2), 10.0)), 0);
    platform::setFrame(right, QRectF(bar->width() - 68, 27, 60, 30));
    connect(right, &QAbstractButton::clicked, this, [this, right] { rightBtnClick(right); });
    // An empty right button draws nothing for the title to keep clear of.
    if (!rightTitle.isEmpty())
        keepTitleClear(bar, 70);
}

void BaseViewController::homeNavBarWithTwoImageHUDByNavTitle(const QString &title, const QString &rightBut,
                                                             QWidget *inView, bool isBack)
{
    QWidget *bar = addBar(title, inView, isBack, false);
    if (!bar)
        return;
    addRightImageControl(bar, rightBut, QRectF(bar->width() - 40, 33, 18, 20));
}

void BaseViewController::showTransparentNavBarDefaultHUDByNavTitle(const QString &title, QWidget *inView,
                                                                   bool isBack)
{
    addBar(title, inView, isBack, true);
}

void BaseViewController::showNavBarDefaultHUDByNavTitle(const QString &title, QWidget *inView)
{
    addBar(title, inView, false, false);
}

void BaseViewController::showNavBarWithTwoImageHUDByNavTitle(const QString &title, const QString &rightBut,
                                                             const QString &leftBut, QWidget *inView,
                                                             bool isBack)
{
    // This variant builds its own bar instead of using addBar, because its background is an image
    // label rather than a colour.
    if (!inView)
        return;
    const double w = inView->width();
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("navBar"));
    platform::setFrame(bar, QRectF(0, 0, w, 64));

    auto *background = new QLabel(bar);
    background->setPixmap(imageNamed(QStringLiteral("top")));
    background->setScaledContents(true);
    // The background label is the bar's first child, so the title and controls made after it are
    // drawn over it.
    platform::setFrame(background, QRectF(0, 0, w, 64));

    addTitle(bar, title);

    if (isBack) {
        addBackControl(bar);
    } else {
        // Without isBack, the left image is itself the 20 x 20 target, with no larger area around
        // it; it still goes back through popVCAction and carries the name tests look for.
        auto *left = new CustomButton(bar);
        left->setObjectName(QStringLiteral("navBackButton"));
        left->setImage(imageNamed(leftBut));
        platform::setFrame(left, QRectF(18, 32, 20, 20));
        connect(left, &QAbstractButton::clicked, this, [this, left] { popVCAction(left); });
        keepTitleClear(bar, 50);
    }

    addRightImageControl(bar, rightBut, QRectF(w - 30, 33, 18, 15));

    platform::addSubview(inView, bar);
}

void BaseViewController::errorTipHUDByMsg(const QString &msg)
{
    platform::AlertView::showPlain(QString(), msg, QStringLiteral("好"));
}

void BaseViewController::popVCAction(QObject *sender)
{
    // The saved back style alone decides how the screen leaves, whichever control fired.
    Q_UNUSED(sender);
    goBack(m_backStyle);
}

void BaseViewController::goBack(Back how)
{
    switch (how) {
    case Back::Dismiss:
        // Dismiss returns before the pop below, so a presented screen is only dismissed, never
        // popped.
        dismissViewController(true);
        return;
    case Back::ShowTabBar:
        shell::tabBarAnimateShow();
        break;
    case Back::KeepTabBarHidden:
        shell::tabBarAnimateHidden();
        break;
    case Back::HideTabBar:
        shell::tabBarAnimateHide();
        break;
    case Back::LeaveTabBar:
        break;
    }
    // Without a navigation controller nothing is popped, although the tab bar has already moved.
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void BaseViewController::rightBtnClick(QObject *sender)
{
    // A screen with a right control overrides this; here a tap does nothing.
    Q_UNUSED(sender);
}

platform::TableView *BaseViewController::getTableView(const QRectF &frame)
{
    if (!m_tableView) {
        // The table is made without a parent, so the destructor deletes it only when the caller
        // never added it to a view.
        m_tableView = new platform::TableView(platform::TableViewStyle::Plain);
        platform::setFrame(m_tableView, frame);
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setShowsVerticalScrollIndicator(false);
        m_tableView->setShowsHorizontalScrollIndicator(false);
        // Rows show no separator lines, so each cell draws its own.
        m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    }
    return m_tableView;
}
