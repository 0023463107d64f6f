/*
 * Checks BaseViewController's navigation bars, back behaviour, background taps and table creation
 * through two small subclasses pushed onto the running app. BarScreen draws one of the five bar
 * kinds named by Bar and adds a text field. FormScreen makes a form its root view before drawing
 * the bar. init launches the app before each test, pushBarScreen pushes a screen and keeps it in
 * m_screen, and the tests find bar parts by object name to check frames, colours, taps and focus.
 * The tab bar's position is read as a TabBarAt, and cleanup pops to the root before releasing the
 * screen.
 */
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "app/AppDelegate.h"
#include "app/BaseQVNavigationController.h"
#include "ui/common/BaseViewController.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/View.h"
#include "platform/Window.h"

#include <QLabel>
#include <QLineEdit>

using testsupport::UiDriver;

namespace {

// Each value selects one of the bar-drawing helpers that BarScreen::viewDidLoad calls. It is
// registered below as a metatype so that bars_data can carry it in a column.
enum class Bar { Default, TwoButtons, HomeImage, Transparent, Plain };

// A pushed screen drawing one of the bars, counting what its controls call.
class BarScreen final : public BaseViewController
{
public:
    // The default right title and title are the texts that bars() expects on the right button and
    // the title label, so changing them changes what those rows must find.
    BarScreen(Bar bar, bool isBack, QString rightTitle = QStringLiteral("规则"),
              QString title = QStringLiteral("标题"))
        : m_bar(bar), m_isBack(isBack), m_rightTitle(std::move(rightTitle)), m_title(std::move(title))
    {}

    // Only the rightBtnClick override raises this count, and one tap on navRightButton is expected
    // to bring it to exactly 1.
    int rightClicks = 0;
    // Stays null until viewDidLoad runs, so read it only after the screen has been pushed.
    QLineEdit *field = nullptr;

    // Overriding the slot that the right button calls lets the tests see that a tap reached this
    // screen.
    void rightBtnClick(QObject *) override { ++rightClicks; }

protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        switch (m_bar) {
        case Bar::Default:
            TshowNavBarDefaultHUDByNavTitle(m_title, view(), m_isBack);
            break;
        case Bar::TwoButtons:
            TshowNavBarWithTwoBtnHUDByNavTitle(m_title, m_rightTitle, view(), m_isBack);
            break;
        case Bar::HomeImage:
            // This case passes a fixed image name and never uses m_rightTitle, so bars() checks
            // navRightImage's frame (280, 33, 18, 20) instead of a button text.
            homeNavBarWithTwoImageHUDByNavTitle(m_title, QStringLiteral("Homexx"), view(), m_isBack);
            break;
        case Bar::Transparent:
            showTransparentNavBarDefaultHUDByNavTitle(m_title, view(), m_isBack);
            break;
        case Bar::Plain:
            // The plain bar takes no back flag, so its row passes false and expects no
            // navBackButton.
            showNavBarDefaultHUDByNavTitle(m_title, view());
            break;
        }
        // The field sits at y 100, below the 64-high bar, so a tap focuses it and taps on the bar
        // or the background can then test that it loses focus.
        field = new QLineEdit(view());
        platform::setFrame(field, QRectF(20, 100, 280, 30));
    }

private:
    Bar m_bar;
    bool m_isBack;
    QString m_rightTitle;
    QString m_title;
};

// A form screen: the form becomes the root view, then the bar is drawn into it.
class FormScreen final : public BaseViewController
{
public:
    QLineEdit *field = nullptr;

protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        // The form is sized 320 by 568 before it becomes the view, and its field sits at y 200,
        // which leaves the point (160, 400) on bare form.
        auto *form = new QWidget;
        form->resize(320, 568);
        field = new QLineEdit(form);
        platform::setFrame(field, QRectF(20, 200, 280, 30));
        // setView comes before the bar helper, so the bar is drawn into the form that is now the
        // root view and not into the view it replaced.
        setView(form);
        TshowNavBarDefaultHUDByNavTitle(QStringLiteral("修改登录密码"), form, true);
    }
};

} // namespace

// These registrations let QFETCH read the Bar and Back columns.
Q_DECLARE_METATYPE(Bar)
Q_DECLARE_METATYPE(BaseViewController::Back)

namespace {

// Where the floating tab bar is as a person sees it.
enum class TabBarAt { Shown, Away, Moving };

} // namespace

// Needed for the meanwhile and after columns of backLeavesAsTheScreenSays_data.
Q_DECLARE_METATYPE(TabBarAt)

class tst_BaseViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    std::shared_ptr<BarScreen> m_screen;

    // Pushes the screen as the app's screens do: the tab bar leaves, the screen slides in.
    void pushBarScreen(std::shared_ptr<BarScreen> screen)
    {
        // Keeping the pointer in m_screen holds the screen alive for the whole test, and bar(),
        // the checks and cleanup all reach it through this member.
        m_screen = std::move(screen);
        ScreenTest::push(m_screen);
    }

    // Searches only under the current screen's view, so it gives null before pushBarScreen has run
    // or when no bar was drawn.
    QWidget *bar() const { return UiDriver::findByName(QStringLiteral("navBar"), m_screen->view()); }

    TabBarAt tabBarAt() const
    {
        // A tab bar that is neither fully shown nor fully away counts as Moving, which is what the
        // checks taken mid-animation expect.
        return tabBarShown() ? TabBarAt::Shown : tabBarAway() ? TabBarAt::Away : TabBarAt::Moving;
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        // Each test starts from a freshly launched app, so tab bar and stack state left by an
        // earlier test cannot carry over.
        QVERIFY(launch());
    }

    void cleanup()
    {
        // Popping without animation returns to the root at once, and the screen is released only
        // after it is off the stack.
        rootNavigation()->popToRootViewController(false);
        m_screen.reset();
        ScreenTest::cleanup();
    }

    // A null rightFrame means the row expects no right button. blue is false only for the
    // transparent bar, whose background must be fully transparent.
    void bars_data()
    {
        QTest::addColumn<Bar>("kind");
        QTest::addColumn<bool>("isBack");
        QTest::addColumn<bool>("blue");
        QTest::addColumn<QRectF>("rightFrame");
        QTest::newRow("default with back") << Bar::Default << true << true << QRectF();
        QTest::newRow("default without back") << Bar::Default << false << true << QRectF();
        QTest::newRow("text button") << Bar::TwoButtons << true << true << QRectF(252, 27, 60, 30);
        QTest::newRow("home image") << Bar::HomeImage << false << true << QRectF(250, 27, 60, 30);
        QTest::newRow("transparent") << Bar::Transparent << true << false << QRectF();
        QTest::newRow("plain") << Bar::Plain << false << true << QRectF();
    }

    void bars()
    {
        QFETCH(Bar, kind);
        QFETCH(bool, isBack);
        QFETCH(bool, blue);
        QFETCH(QRectF, rightFrame);
        pushBarScreen(std::make_shared<BarScreen>(kind, isBack));

        QCOMPARE(platform::backgroundColor(m_screen->view()), style::backgroundGrey());
        QWidget *navBar = bar();
        QVERIFY(navBar);
        // Whatever the kind, the bar spans the full 320 width and is 64 high at the top of the
        // view.
        QCOMPARE(platform::frame(navBar), QRectF(0, 0, 320, 64));
        QCOMPARE(platform::backgroundColor(navBar), blue ? style::brandBlue() : QColor(Qt::transparent));
        auto *title = qobject_cast<QLabel *>(UiDriver::findByName(QStringLiteral("navTitle"), navBar));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("标题"));
        // Centred on the bar, as far in from both sides as the back control or the right button needs.
        const double inset = !rightFrame.isNull() ? 70 : isBack ? 50 : 10;
        // For example, the text button row has a right frame, so inset is 70 and the title must be
        // (70, 20, 180, 44). Default with back gives 50 and (50, 20, 220, 44), and plain gives 10
        // and (10, 20, 300, 44).
        QCOMPARE(platform::frame(title), QRectF(inset, 20, 320 - 2 * inset, 44));

        QWidget *back = UiDriver::findByName(QStringLiteral("navBackButton"), navBar);
        // A back control exists exactly when the row asked for one.
        QCOMPARE(back != nullptr, isBack);
        if (back) {
            // The tap target is 40 by 40, and the arrow image inside it is 20 by 20, inset 10 on
            // each side.
            QCOMPARE(platform::frame(back), QRectF(8, 22, 40, 40));
            QCOMPARE(platform::frame(UiDriver::findByName(QStringLiteral("navBackImage"), navBar)),
                     QRectF(18, 32, 20, 20));
        }

        QWidget *right = UiDriver::findByName(QStringLiteral("navRightButton"), navBar);
        QCOMPARE(right != nullptr, !rightFrame.isNull());
        if (right) {
            QCOMPARE(platform::frame(right), rightFrame);
            // A real tap must reach rightBtnClick once, which shows the button is wired to this
            // screen.
            QVERIFY(UiDriver::tap(right));
            QCOMPARE(m_screen->rightClicks, 1);
        }
        if (kind == Bar::TwoButtons)
            QCOMPARE(UiDriver::textOf(right), QStringLiteral("规则"));
        if (kind == Bar::HomeImage)
            QCOMPARE(platform::frame(UiDriver::findByName(QStringLiteral("navRightImage"), navBar)),
                     QRectF(280, 33, 18, 20));
        // Only this row writes a screenshot, so the file shows a bar with both a back control and
        // a text button.
        if (kind == Bar::TwoButtons && isBack)
            UiDriver::screenshot(QStringLiteral("screenshots/back-bar.png"));
    }

    // A long title ends in "…" between the back arrow and the right button, and "历史投资" shows whole on
    // the smallest screen, clear of its edge.
    void longTitleKeepsClearOfTheControls()
    {
        // The title is far longer than the room between the two controls, so it has to be cut.
        const QString title = QStringLiteral("稳健收益精选理财计划二零一六年第十二期A款");
        pushBarScreen(std::make_shared<BarScreen>(Bar::TwoButtons, true, QStringLiteral("历史投资"), title));
        auto *label = qobject_cast<QLabel *>(UiDriver::findByName(QStringLiteral("navTitle"), bar()));
        QVERIFY(label);
        const UiDriver::DrawnText drawn = UiDriver::drawnText(label);
        QVERIFY2(drawn.text.endsWith(QChar(0x2026)), qPrintable(drawn.text));
        // drawnText's box is relative to the label, so it is shifted by the label's top-left
        // before it is compared with the other bar parts.
        const QRectF shown = drawn.box.translated(platform::frame(label).topLeft());
        QWidget *back = UiDriver::findByName(QStringLiteral("navBackImage"), bar());
        QWidget *right = UiDriver::findByName(QStringLiteral("navRightButton"), bar());
        // The visible title starts no further left than the back arrow's right edge.
        QVERIFY2(shown.left() >= platform::frame(back).right(), qPrintable(QString::number(shown.left())));
        const QRectF rightText = UiDriver::drawnText(right).box.translated(platform::frame(right).topLeft());
        QCOMPARE(UiDriver::drawnText(right).text, QStringLiteral("历史投资"));
        // The title's drawn text ends before the right button's text begins, so the two never
        // overlap.
        QVERIFY2(shown.right() <= rightText.left(),
                 qPrintable(QStringLiteral("%1 over %2").arg(shown.right()).arg(rightText.left())));
        // At least 8 points stay between the right button's text and the edge of the 320-wide
        // screen.
        QVERIFY2(rightText.right() <= 320 - 8, qPrintable(QString::number(rightText.right())));
    }

    void emptyRightTitleStillTaps()
    {
        // An empty right title still yields a button that can be tapped and that reaches
        // rightBtnClick.
        pushBarScreen(std::make_shared<BarScreen>(Bar::TwoButtons, true, QString()));
        QWidget *right = UiDriver::findByName(QStringLiteral("navRightButton"), bar());
        QVERIFY(UiDriver::tap(right));
        QCOMPARE(m_screen->rightClicks, 1);
    }

    // The back control's frame is (8, 22, 40, 40). (8, 22) and (47, 61) lie inside it, x 49 is to
    // its right and y 63 is below it, so only the first three rows must pop the screen.
    void backTargetPopsAndBringsTheBarBack_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("pops");
        QTest::newRow("centre") << QPoint(28, 42) << true;
        QTest::newRow("top-left corner") << QPoint(8, 22) << true;
        QTest::newRow("bottom-right corner") << QPoint(47, 61) << true;
        QTest::newRow("right of it") << QPoint(49, 42) << false;
        QTest::newRow("below it") << QPoint(28, 63) << false;
    }

    void backTargetPopsAndBringsTheBarBack()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, pops);
        pushBarScreen(std::make_shared<BarScreen>(Bar::Default, true));
        TabBarView *tabBar = app()->tabBar();
        // The push sent the tab bar away to y 568. 518 is where it rests when shown.
        QCOMPARE(tabBar->y(), 568);

        // Clicking the window rather than a widget tests what the bar does with a touch at these
        // coordinates.
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
        UiDriver::processEvents();
        if (!pops) {
            // A miss must leave the screen on top and the tab bar where the push put it.
            settle();
            QCOMPARE(top(), static_cast<platform::ViewController *>(m_screen.get()));
            QCOMPARE(tabBar->y(), 568);
            return;
        }
        // The bar slides back in 0.25 s while the screen slides away.
        UiDriver::advance(100);
        // At 100 ms the bar lies strictly between its away and shown positions, so it animates
        // rather than jumps.
        QVERIFY(tabBar->y() < 568 && tabBar->y() > 518);
        settle();
        QCOMPARE(tabBar->y(), 518);
        QVERIFY(top() != m_screen.get());
    }

    void noBackControlWithoutTheFlag()
    {
        pushBarScreen(std::make_shared<BarScreen>(Bar::Default, false));
        // (28, 42) is where the centre of the back control would be. Without the flag, a tap there
        // pops nothing.
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(28, 42));
        settle();
        QCOMPARE(top(), static_cast<platform::ViewController *>(m_screen.get()));
    }

    void touchOnTheBackgroundEndsEditing()
    {
        pushBarScreen(std::make_shared<BarScreen>(Bar::Default, true));
        QLineEdit *field = m_screen->field;
        QVERIFY(UiDriver::tap(field));
        QVERIFY(field->hasFocus());
        // The bar's title is background too.
        UiDriver::tap(UiDriver::findByName(QStringLiteral("navTitle"), bar()));
        // Focus is lost after tapping the title, so the title does not keep the touch that ends
        // editing.
        QVERIFY(!field->hasFocus());

        QVERIFY(UiDriver::tap(field));
        // (160, 300) hits only the screen's background, well below the field.
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(160, 300));
        UiDriver::processEvents();
        QVERIFY(!field->hasFocus());
    }

    void formScreensKeepEndingEditing()
    {
        auto form = std::make_shared<FormScreen>();
        // The form screen is pushed with pushKeepingTabBar rather than pushBarScreen, so m_screen
        // stays empty and cleanup only pops it.
        pushKeepingTabBar(form, false);
        QVERIFY(UiDriver::tap(form->field));
        QVERIFY(form->field->hasFocus());
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(160, 400));
        UiDriver::processEvents();
        QVERIFY(!form->field->hasFocus());
    }

    void tableIsMadeOnce()
    {
        pushBarScreen(std::make_shared<BarScreen>(Bar::Default, true));
        // The first call builds the table with the frame it is given.
        platform::TableView *table = m_screen->getTableView(QRectF(0, 64, 320, 504));
        QVERIFY(table);
        // A second call with another frame returns the same table and leaves its frame as first
        // set.
        QCOMPARE(m_screen->getTableView(QRectF(0, 0, 100, 100)), table);
        QCOMPARE(platform::frame(table), QRectF(0, 64, 320, 504));
        QCOMPARE(table->style(), platform::TableViewStyle::Plain);
        // The screen itself serves as the table's data source and delegate.
        QCOMPARE(table->dataSource(), static_cast<platform::TableViewDataSource *>(m_screen.get()));
        QCOMPARE(table->delegate(), static_cast<platform::TableViewDelegate *>(m_screen.get()));
        QCOMPARE(table->separatorStyle(), platform::TableViewCellSeparatorStyle::None);
        QVERIFY(!table->showsVerticalScrollIndicator());
    }

    // shownBefore sets the tab bar before back is tapped. meanwhile is its state 100 ms after the
    // tap, and after is its state once everything has settled.
    void backLeavesAsTheScreenSays_data()
    {
        QTest::addColumn<BaseViewController::Back>("style");
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<TabBarAt>("meanwhile");
        QTest::addColumn<TabBarAt>("after");
        using Back = BaseViewController::Back;
        QTest::newRow("standard") << Back::ShowTabBar << false << TabBarAt::Moving << TabBarAt::Shown;
        QTest::newRow("bar left shown") << Back::LeaveTabBar << true << TabBarAt::Shown << TabBarAt::Shown;
        QTest::newRow("bar left away") << Back::LeaveTabBar << false << TabBarAt::Away << TabBarAt::Away;
        QTest::newRow("bar kept hidden")
            << Back::KeepTabBarHidden << true << TabBarAt::Away << TabBarAt::Away;
        QTest::newRow("bar slides out") << Back::HideTabBar << true << TabBarAt::Moving << TabBarAt::Away;
        QTest::newRow("dismissed, bar shown") << Back::Dismiss << true << TabBarAt::Shown << TabBarAt::Shown;
        QTest::newRow("dismissed, bar away") << Back::Dismiss << false << TabBarAt::Away << TabBarAt::Away;
    }

    void backLeavesAsTheScreenSays()
    {
        QFETCH(BaseViewController::Back, style);
        QFETCH(bool, shownBefore);
        QFETCH(TabBarAt, meanwhile);
        QFETCH(TabBarAt, after);
        // A host screen sits below, so however the screen leaves, the host must end on top.
        testsupport::HostScreen *host = pushHost(QStringLiteral("下面"));
        m_screen = std::make_shared<BarScreen>(Bar::Default, true);
        m_screen->setBackStyle(style);
        // Only Dismiss presents the screen from the host; every other style pushes it, and the
        // back control must undo whichever was done.
        const bool presented = style == BaseViewController::Back::Dismiss;
        if (presented)
            host->presentViewController(m_screen, true);
        else
            pushBarScreen(m_screen);
        settle();
        // After settling, the tab bar is animated to the row's starting state before back is
        // tapped.
        if (shownBefore)
            shell::tabBarAnimateShowW();
        else
            shell::tabBarAnimateHidden();

        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("navBackButton"), m_screen->view())));
        UiDriver::advance(100);
        QCOMPARE(tabBarAt(), meanwhile);
        settle();
        QCOMPARE(tabBarAt(), after);
        QCOMPARE(top<testsupport::HostScreen>(), host);
        // Nothing stays presented on the host, so a dismissed screen has really gone.
        QVERIFY(!host->presentedViewController());
    }
};

QELUX_TEST_MAIN(tst_BaseViewController)
#include "tst_BaseViewController.moc"
