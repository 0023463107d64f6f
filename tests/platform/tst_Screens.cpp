/*
 * Tests the screen layer: view-controller life cycle under a navigation controller and modal
 * presentation, alert views and action sheets with their delegates, how alert text is cut and
 * cleaned, and the blocking progress hud. init makes a fresh window holding a navigation
 * controller over a root Recording screen. Each Recording appends "name.event" to the shared
 * journal, so a test compares the exact order of life-cycle calls across screens. cleanup advances
 * the clock so pending animations end before the controllers and window are released.
 */
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/ShownText.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPushButton>

using testsupport::UiDriver;

namespace {

// Shared by every Recording; cleared at the end of init so entries made while setting up the root
// are not compared.
QStringList journal;

class Recording : public platform::ViewController
{
public:
    explicit Recording(QString name) : m_name(std::move(name)) {}
    // Counts viewDidLoad calls; a screen whose view is reused shows 1 after it is shown again.
    int loads = 0;

protected:
    void viewDidLoad() override
    {
        ++loads;
        journal << m_name + ".load";
        // Puts the screen's name on display so UiDriver::findByText can tell whether the screen is
        // visible.
        auto *label = new QLabel(m_name, view());
        label->setGeometry(0, 100, 320, 40);
        label->setAlignment(Qt::AlignCenter);
    }
    void viewWillAppear(bool) override { journal << m_name + ".willAppear"; }
    void viewDidAppear(bool) override { journal << m_name + ".didAppear"; }
    void viewWillDisappear(bool) override { journal << m_name + ".willDisappear"; }
    void viewDidDisappear(bool) override { journal << m_name + ".didDisappear"; }

private:
    QString m_name;
};

class Delegate : public platform::AlertViewDelegate, public platform::ActionSheetDelegate
{
public:
    // One entry per tap, holding the alert's or sheet's tag and the button index the delegate
    // received.
    QList<QPair<int, int>> taps; // tag, index
    void alertViewClickedButtonAtIndex(platform::AlertView *alert, int index) override
    {
        taps << qMakePair(alert->tag(), index);
    }
    void actionSheetClickedButtonAtIndex(platform::ActionSheet *sheet, int index) override
    {
        taps << qMakePair(sheet->tag(), index);
    }
};

} // namespace

class tst_Screens : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::Window> m_window;
    std::shared_ptr<platform::NavigationController> m_nav;
    std::shared_ptr<Recording> m_root;

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<platform::Window>();
        m_window->makeKeyAndVisible();
        m_root = std::make_shared<Recording>("root");
        m_nav = std::make_shared<platform::NavigationController>(m_root);
        m_window->setRootViewController(m_nav);
        journal.clear();
    }

    void cleanup()
    {
        // Lets any running transition finish before its controllers are destroyed.
        UiDriver::advance(1000);
        m_nav.reset();
        m_root.reset();
        m_window.reset();
    }

    void pushAndPopCallTheLifeCycleInOrder_data()
    {
        // The same expectations hold with and without animation; advance simply has nothing left
        // to run in the second row.
        QTest::addColumn<bool>("animated");
        QTest::newRow("animated") << true;
        QTest::newRow("at once") << false;
    }

    void pushAndPopCallTheLifeCycleInOrder()
    {
        QFETCH(bool, animated);
        auto second = std::make_shared<Recording>("second");
        m_nav->pushViewController(second, animated);
        UiDriver::advance(1000);
        // The new screen loads first; both will-calls come before both did-calls, the leaving
        // screen first in each pair.
        QCOMPARE(journal, (QStringList{"second.load", "root.willDisappear", "second.willAppear",
                                       "root.didDisappear", "second.didAppear"}));
        QCOMPARE(m_nav->topViewController(), second.get());
        QCOMPARE(second->navigationController(), m_nav.get());

        journal.clear();
        std::weak_ptr<Recording> weakSecond = second;
        // Drops the test's own reference so only the navigation stack keeps the screen alive,
        // which the weak pointer then checks.
        second.reset();
        m_nav->popViewController(animated);
        UiDriver::advance(1000);
        QCOMPARE(journal, (QStringList{"second.willDisappear", "root.willAppear", "second.didDisappear",
                                       "root.didAppear"}));
        QVERIFY2(weakSecond.expired(), "a popped screen is released after its last appearance call");
        // Returning to the root does not load its view again.
        QCOMPARE(m_root->loads, 1);
    }

    void popToRootSkipsTheScreensBetween()
    {
        auto second = std::make_shared<Recording>("second");
        auto third = std::make_shared<Recording>("third");
        m_nav->pushViewController(second, false);
        m_nav->pushViewController(third, false);
        journal.clear();
        // Returns both screens it removed, but only the top one gets life-cycle calls; the screen
        // in between hears nothing.
        const auto popped = m_nav->popToRootViewController(false);
        QCOMPARE(int(popped.size()), 2);
        QCOMPARE(journal, (QStringList{"third.willDisappear", "root.willAppear", "third.didDisappear",
                                       "root.didAppear"}));
        QCOMPARE(int(m_nav->viewControllers().size()), 1);
    }

    void presentAndDismissCoverTheWholeStack()
    {
        auto modal = std::make_shared<Recording>("modal");
        auto modalNav = std::make_shared<platform::NavigationController>(modal);
        bool presented = false;
        m_root->presentViewController(modalNav, true, [&] { presented = true; });
        // The completion runs only once the animation has ended.
        QVERIFY(!presented);
        UiDriver::advance(1000);
        QVERIFY(presented);
        QCOMPARE(journal, (QStringList{"modal.load", "root.willDisappear", "modal.willAppear",
                                       "root.didDisappear", "modal.didAppear"}));
        // The presented controller is the navigation controller wrapping the modal screen, not the
        // screen itself.
        QCOMPARE(m_root->presentedViewController(), modalNav);
        QCOMPARE(modal->navigationController(), modalNav.get());
        QVERIFY(UiDriver::findByText("modal"));

        journal.clear();
        bool dismissed = false;
        // Asked from the screen inside the presented navigation controller, the dismissal removes
        // the whole presented stack.
        modal->dismissViewController(true, [&] { dismissed = true; });
        UiDriver::advance(1000);
        QVERIFY(dismissed);
        QCOMPARE(journal, (QStringList{"modal.willDisappear", "root.willAppear", "modal.didDisappear",
                                       "root.didAppear"}));
        QVERIFY(!m_root->presentedViewController());
        QVERIFY(!UiDriver::findByText("modal"));
    }

    void alertButtonTapReachesDelegateWithIndex_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<int>("index");
        // The cancel button, when given, takes index 0 and the others follow; without it the
        // others start at 0, so tapping the second of two gives 1.
        QTest::newRow("single button") << "确定" << QStringList{} << "确定" << 0;
        QTest::newRow("cancel of two") << "取消" << QStringList{"同意"} << "取消" << 0;
        QTest::newRow("other of two") << "取消" << QStringList{"同意"} << "同意" << 1;
        QTest::newRow("no cancel") << "" << QStringList{"否", "是"} << "是" << 1;
        QTest::newRow("third of three") << "取消" << QStringList{"拍照", "相册"} << "相册" << 2;
    }

    void alertButtonTapReachesDelegateWithIndex()
    {
        QFETCH(QString, cancel);
        QFETCH(QStringList, others);
        QFETCH(QString, tapped);
        QFETCH(int, index);
        auto delegate = std::make_shared<Delegate>();
        auto alert =
            platform::AlertView::create("温馨提示", "您尚未设定交易密码，请先设定", delegate, cancel, others);
        // The tag is passed through to the delegate unchanged.
        alert->setTag(7);
        int completed = -1;
        alert->setCompletion([&](int i) { completed = i; });
        alert->show();
        QCOMPARE(UiDriver::alertTitle(), QString("温馨提示"));
        QCOMPARE(UiDriver::alertButtons(),
                 QStringList(cancel.isEmpty() ? QStringList{} : QStringList{cancel}) + others);
        QVERIFY(UiDriver::tapAlertButton(tapped));
        QCOMPARE(delegate->taps, (QList<QPair<int, int>>{qMakePair(7, index)}));
        QCOMPARE(completed, index);
        QVERIFY(!UiDriver::alert());
    }

    void alertOutlivesItsCreatorAndIgnoresAGoneDelegate()
    {
        auto delegate = std::make_shared<Delegate>();
        // The alert keeps itself alive after show although the returned pointer is discarded at
        // once.
        platform::AlertView::create("", "上传成功!", delegate, "确定")->show();
        // The delegate is gone before the tap; the alert must still close without reaching it.
        delegate.reset();
        QCOMPARE(UiDriver::alertMessage(), QString("上传成功!"));
        QVERIFY(UiDriver::tapAlertButton(0));
        QVERIFY(!UiDriver::alert());
    }

    // Whatever text an alert is given - the server's, as a rule - it shows no more than fits and nothing
    // that hides or reorders what it says.
    void alertShowsOutsideTextCutAndClean_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "余额不足"
                               << "余额不足";
        // 5000 characters are cut to kAlertMessageMaxChars - 1 plus the ellipsis, exactly the
        // maximum.
        QTest::newRow("too long") << QString(5000, QChar(0x4e00))
                                  << QString(platform::kAlertMessageMaxChars - 1, QChar(0x4e00)) + "…";
        // 40 lines are cut to kAlertMessageMaxLines: the last kept line ends in the ellipsis
        // instead of its newline.
        QTest::newRow("too many lines")
            << QString("a\n").repeated(40)
            << QString("a\n").repeated(platform::kAlertMessageMaxLines - 1) + "a…";
        // Direction marks and embeddings are removed outright, leaving only the visible text.
        QTest::newRow("direction marks")
            << QString::fromUtf8("\u202a\u202b\u202d\u202e\u2066\u2067\u2068\u2069"
                                 "\u200e\u200f\u061c可用")
            << "可用";
        // NUL, DEL and the C1 control are dropped, the tab becomes a space, and CR and the line
        // separator become newlines.
        QTest::newRow("controls") << QString("a") + QChar(0) +
                                         QString::fromUtf8("b\u007fc\u009fd\te\rf\u2028g")
                                  << "abcd e\nf\ng";
        // Each emoji is two UTF-16 units; cutting at kAlertMessageMaxChars - 1 would split the
        // first, so both go and only the x's remain before the ellipsis.
        QTest::newRow("emoji kept whole at the cut")
            << QString(platform::kAlertMessageMaxChars - 2, 'x') + QString::fromUtf8("😀😀")
            << QString(platform::kAlertMessageMaxChars - 2, 'x') + "…";
        // A lone high surrogate is dropped instead of being shown.
        QTest::newRow("unpaired surrogate") << QString("a") + QChar(0xd800) + "b"
                                            << "ab";
    }

    void alertShowsOutsideTextCutAndClean()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // The same text is given as title and message, so the title is checked against its own
        // bound of 60.
        platform::AlertView::create(message, message, {}, "确定")->show();
        QCOMPARE(UiDriver::alertMessage(), shown);
        QVERIFY(UiDriver::alertTitle().size() <= 60);
        // Cutting text that is already cut and clean leaves it unchanged.
        QCOMPARE(platform::shownText(shown, platform::kAlertMessageMaxChars, platform::kAlertMessageMaxLines),
                 shown);
        QVERIFY(UiDriver::tapAlertButton("确定"));
    }

    void actionSheetIndicesPutCancelLast()
    {
        auto delegate = std::make_shared<Delegate>();
        auto sheet = platform::ActionSheet::create("", delegate, "取消", "", {"拍照", "从相册选择"});
        sheet->show();
        // Cancel comes after the two other buttons, so its index is 2.
        QCOMPARE(sheet->cancelButtonIndex(), 2);
        QVERIFY(UiDriver::tapSheetButton("从相册选择"));
        QVERIFY(UiDriver::actionSheet() == nullptr);
        // The second other button is index 1, counted from 0 with cancel last.
        QCOMPARE(delegate->taps.value(0).second, 1);
    }

    void blockingProgressSwallowsTaps()
    {
        int taps = 0;
        auto *button = new QPushButton("提交", m_root->view());
        button->setGeometry(60, 300, 200, 44);
        button->show();
        connect(button, &QPushButton::clicked, [&] { ++taps; });

        platform::ProgressHud::show(true);
        // While a blocking hud is shown the tap does not reach the button.
        QVERIFY(!UiDriver::tap(button));
        QCOMPARE(taps, 0);
        platform::ProgressHud::hide();

        platform::ProgressHud::show(false);
        // A non-blocking hud lets the same tap through.
        QVERIFY(UiDriver::tap(button));
        QCOMPARE(taps, 1);
        platform::ProgressHud::hide();
        QVERIFY(!platform::ProgressHud::isVisible());
    }
};

QELUX_TEST_MAIN(tst_Screens)
#include "tst_Screens.moc"
