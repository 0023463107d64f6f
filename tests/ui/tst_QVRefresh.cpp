/*
 * Exercises the pull-to-refresh header and footer attached to a TableView through free functions
 * such as addHeaderWithCallback and headerEndRefreshing. Each test gets a fresh window, an Owner
 * that feeds 44-high rows (30 by default) and logs each target or callback call in its journal,
 * and a 320x504 table placed at y 64. The tests drive pulls, wheel turns and the clock through
 * UiDriver, then read back the view's state, its status text, and the table's inset and offset at
 * chosen moments. init clears the saved last-update date, and cleanup lets pending animations run
 * out before the window goes.
 */
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "ui/common/ScrollViewRefresh.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLabel>
#include <QWheelEvent>

using platform::TableView;
using testsupport::UiDriver;

namespace {

const QString kNoMoreData = QStringLiteral("没有更多数据了...");

// A list screen's part: the rows, and what it is told by the refresh views.
class Owner : public QObject, public platform::TableViewDataSource
{
public:
    // Read by numberOfRowsInSection; tests change it and call reloadData to grow or shrink the
    // content under the footer.
    int rows = 30;
    // Its order shows which targets and callbacks ran and in what sequence, and its size shows
    // that none ran twice.
    QStringList journal;

    void pullDownRefresh() { journal << QStringLiteral("target"); }
    void pullUpRefresh() { journal << QStringLiteral("footer target"); }

    int numberOfRowsInSection(TableView *, int) override { return rows; }
    platform::TableViewCell *cellForRowAtIndexPath(TableView *table,
                                                   const platform::IndexPath &indexPath) override
    {
        platform::TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("cell"));
        if (!cell)
            cell = new platform::TableViewCell(platform::TableViewCellStyle::Value1, QStringLiteral("cell"));
        cell->textLabel()->setText(QStringLiteral("产品 %1").arg(indexPath.row + 1));
        cell->detailTextLabel()->setText(QStringLiteral("年化 8.5%"));
        return cell;
    }
};

QString statusOf(QVRefreshBaseView *view)
{
    return view->statusLabel()->text();
}

} // namespace

class tst_QVRefresh : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::Window> m_window;
    std::unique_ptr<Owner> m_owner;
    TableView *m_table = nullptr;

    void pullDown(bool release = true) { UiDriver::pullDown(m_table, release); }
    void pullUp() { UiDriver::pullUp(m_table); }

private Q_SLOTS:
    void init()
    {
        platform::UserDefaults::standard().remove(QVRefreshHeaderView::kDefaultDateKey);
        m_window = std::make_unique<platform::Window>();
        m_window->makeKeyAndVisible();
        m_owner = std::make_unique<Owner>();
        m_table = new TableView(platform::TableViewStyle::Plain, m_window.get());
        platform::setFrame(m_table, QRectF(0, 64, 320, 504));
        m_table->setDataSource(m_owner.get());
        m_table->show();
        UiDriver::processEvents();
    }

    void cleanup()
    {
        // Advancing first lets end-of-refresh timers finish before the window and the owner they
        // may touch are destroyed.
        UiDriver::advance(3000);
        m_window.reset();
        m_owner.reset();
        m_table = nullptr;
    }

    void aWholePullOfTheHeader()
    {
        addHeaderWithTarget(m_table, m_owner.get(), &Owner::pullDownRefresh);
        addHeaderWithCallback(m_table, [this] { m_owner->journal << QStringLiteral("callback"); });
        QVRefreshHeaderView *view = header(m_table);
        QVERIFY(view);
        // The header sits its own 64 height above the content's top, across the table's full
        // width.
        QCOMPARE(view->frame(), QRectF(0, -64, 320, 64));
        QCOMPARE(statusOf(view), QStringLiteral("下拉可以刷新"));
        QCOMPARE(view->lastUpdateTimeLabel()->text(), QString());

        pullDown(false);
        QVERIFY(m_table->contentOffset().y() < -64);
        QCOMPARE(view->state(), QVRefreshStatePulling);
        QCOMPARE(statusOf(view), QStringLiteral("松开立即刷新"));
        QVERIFY(m_owner->journal.isEmpty());
        // The header follows the content down into sight.
        QCOMPARE(platform::frame(view).top(), qRound(-64 - m_table->contentOffset().y()));

        UiDriver::release(m_table, QPoint(160, 400));
        QCOMPARE(view->state(), QVRefreshStateRefreshing);
        // On release the target runs before the callback, in the order they were added, and each
        // runs once.
        QCOMPARE(m_owner->journal, (QStringList{"target", "callback"}));
        QCOMPARE(statusOf(view), QStringLiteral("正在帮你刷新..."));
        QVERIFY(view->activityView()->isAnimating());
        QVERIFY(view->arrowImage()->isHidden());
        UiDriver::advance(300);
        // An inset of 64 holds the header in sight while refreshing, and the offset stays at -64
        // after a further second.
        QCOMPARE(m_table->contentInset().top, 64.0);
        QCOMPARE(m_table->contentOffset().y(), -64.0);
        UiDriver::advance(1000);
        QCOMPARE(m_table->contentOffset().y(), -64.0);

        // After the end, the state stays refreshing for 300 ms before turning Normal and saving
        // the date; the inset then eases back, and the status text and arrow return 400 ms later,
        // leaving inset and offset at 0.
        headerEndRefreshing(m_table);
        UiDriver::advance(299);
        QVERIFY(view->isRefreshing());
        UiDriver::advance(1);
        QCOMPARE(view->state(), QVRefreshStateNormal);
        QVERIFY(platform::UserDefaults::standard().contains(QVRefreshHeaderView::kDefaultDateKey));
        QVERIFY(view->lastUpdateTimeLabel()->text().startsWith(QStringLiteral("最后更新：今天 ")));
        UiDriver::advance(200);
        QVERIFY(m_table->contentInset().top > 0 && m_table->contentInset().top < 64);
        UiDriver::advance(199);
        QCOMPARE(statusOf(view), QStringLiteral("正在帮你刷新..."));
        UiDriver::advance(1);
        QCOMPARE(statusOf(view), QStringLiteral("下拉可以刷新"));
        QVERIFY(!view->arrowImage()->isHidden());
        QVERIFY(!view->activityView()->isAnimating());
        QCOMPARE(m_table->contentInset().top, 0.0);
        QCOMPARE(m_table->contentOffset().y(), 0.0);
        // Still two entries, so ending a refresh calls neither the target nor the callback.
        QCOMPARE(m_owner->journal.size(), 2);
    }

    // On a desktop the wheel pulls too: turned past the top, the list follows; resting, it lets go.
    void theWheelPullsTheHeader()
    {
        addHeaderWithCallback(m_table, [this] { m_owner->journal << QStringLiteral("callback"); });
        // Eight upward notches of 120 each carry the list past its top while the wheel is turning.
        for (int i = 0; i < 8; ++i) {
            const QPointF pos(160, 200);
            QWheelEvent wheel(pos, m_table->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(m_table, &wheel);
        }
        QCOMPARE(header(m_table)->state(), QVRefreshStatePulling);
        // Once the wheel has been quiet for longer than kWheelGestureEndMs, the pull counts as
        // released and the refresh begins.
        UiDriver::advance(platform::ScrollView::kWheelGestureEndMs + 20);
        QVERIFY(isHeaderRefreshing(m_table));
        QCOMPARE(m_owner->journal, QStringList{"callback"});
        UiDriver::advance(1000);
        QCOMPARE(m_table->contentOffset().y(), -64.0);
    }

    void endingAtRestChangesNothingAndEndingAPullDisarmsIt()
    {
        addHeaderWithCallback(m_table, [this] { m_owner->journal << QStringLiteral("callback"); });
        QVRefreshHeaderView *view = header(m_table);
        // Ending with no refresh running leaves the state Normal and saves no date.
        headerEndRefreshing(m_table);
        UiDriver::advance(1000);
        QCOMPARE(view->state(), QVRefreshStateNormal);
        QVERIFY(!platform::UserDefaults::standard().contains(QVRefreshHeaderView::kDefaultDateKey));

        pullDown(false);
        QCOMPARE(view->state(), QVRefreshStatePulling);
        // Ending during an unreleased pull returns the header to Normal, so the later release
        // starts nothing and the offset comes back to 0.
        headerEndRefreshing(m_table);
        UiDriver::advance(300);
        QCOMPARE(view->state(), QVRefreshStateNormal);
        QCOMPARE(statusOf(view), QStringLiteral("下拉可以刷新"));
        UiDriver::release(m_table, QPoint(160, 400));
        UiDriver::advance(1000);
        QCOMPARE(view->state(), QVRefreshStateNormal);
        QVERIFY(m_owner->journal.isEmpty());
        QCOMPARE(m_table->contentOffset().y(), 0.0);
    }

    void aRefreshAskedForOffScreenStartsWhenTheListShows()
    {
        // The table has no parent and is not shown, so beginning only arms the header
        // (WillRefreshing) and calls no one until the list shows.
        auto *later = new TableView(platform::TableViewStyle::Plain);
        platform::setFrame(later, QRectF(0, 64, 320, 504));
        later->setDataSource(m_owner.get());
        int told = 0;
        addHeaderWithCallback(later, [&told] { ++told; });
        headerBeginRefreshing(later);
        QCOMPARE(header(later)->state(), QVRefreshStateWillRefreshing);
        QCOMPARE(told, 0);

        later->setParent(m_window.get());
        later->show();
        UiDriver::processEvents();
        QVERIFY(isHeaderRefreshing(later));
        QCOMPARE(told, 1);
        UiDriver::advance(300);
        QCOMPARE(later->contentOffset().y(), -64.0);

        // Asked again while refreshing, the owner is told again.
        headerBeginRefreshing(later);
        QCOMPARE(told, 2);
    }

    void theFooterLoadsMoreAndKeepsItsText()
    {
        addFooterWithTarget(m_table, m_owner.get(), &Owner::pullUpRefresh);
        QVRefreshFooterView *view = footer(m_table);
        // The footer's top is the content's end, 30 × 44 = 1320, and its height is 64.
        QCOMPARE(view->frame(), QRectF(0, 30 * 44, 320, 64));
        QCOMPARE(statusOf(view), QStringLiteral("上拉可以加载更多数据"));
        QCOMPARE(view->arrowRotation(), M_PI);

        m_table->setContentOffset(m_table->maximumContentOffset());
        pullUp();
        QCOMPARE(view->state(), QVRefreshStateRefreshing);
        QCOMPARE(m_owner->journal, QStringList{"footer target"});
        // The row count at the moment the load began, 30, is kept by the view.
        QCOMPARE(view->lastRefreshCount(), 30);
        UiDriver::advance(1000);
        QCOMPARE(m_table->contentInset().bottom, 64.0);
        // The list rests with the footer in sight below the last row.
        QCOMPARE(m_table->contentOffset().y(), 30 * 44 + 64 - 504.0);

        // Rows arriving move the footer below them at once.
        m_owner->rows = 50;
        m_table->reloadData();
        // Without any advance of the clock the footer already sits at 50 × 44 = 2200.
        QCOMPARE(view->frame().top(), 50 * 44.0);
        // The custom refreshing text survives the end (the normal text returns meanwhile) and
        // shows again on the next load.
        setFooterRefreshingText(m_table, kNoMoreData);
        QCOMPARE(statusOf(view), kNoMoreData);
        QCOMPARE(footerRefreshingText(m_table), kNoMoreData);

        footerEndRefreshing(m_table);
        UiDriver::advance(1000);
        QCOMPARE(view->state(), QVRefreshStateNormal);
        QCOMPARE(statusOf(view), QStringLiteral("上拉可以加载更多数据"));
        QCOMPARE(m_table->contentInset().bottom, 0.0);

        m_table->setContentOffset(m_table->maximumContentOffset());
        pullUp();
        QVERIFY(isFooterRefreshing(m_table));
        QCOMPARE(statusOf(view), kNoMoreData);
    }

    // A "content" list: pages of 20 rows up to the last page the server names, then the footer says so.
    void aPagedListStopsAtItsLastPage()
    {
        // Starting on page 1 of 3, pulls 0 and 1 add 20 rows each (20, 40, 60); pulls 2 and 3 find
        // currentPage at 3, set the no-more text and end without a request.
        int currentPage = 1;
        const int totalPage = 3;
        int requests = 0;
        m_owner->rows = 20;
        m_table->reloadData();
        addFooterWithCallback(m_table, [&] {
            if (currentPage >= totalPage) {
                setFooterRefreshingText(m_table, kNoMoreData);
                footerEndRefreshing(m_table);
                return;
            }
            ++requests;
            ++currentPage;
            m_owner->rows += 20;
            m_table->reloadData();
            footerEndRefreshing(m_table);
        });
        for (int i = 0; i < 4; ++i) {
            m_table->setContentOffset(m_table->maximumContentOffset());
            pullUp();
            // Ending inside the callback does not clear the refreshing state at once, so the
            // footer still reports refreshing right after the pull.
            QVERIFY2(isFooterRefreshing(m_table), qPrintable(QString::number(i)));
            UiDriver::advance(1500);
            QVERIFY(!isFooterRefreshing(m_table));
        }
        QCOMPARE(requests, 2);
        QCOMPARE(m_table->numberOfRowsInSection(0), 60);
        QCOMPARE(footerRefreshingText(m_table), kNoMoreData);
        QCOMPARE(footer(m_table)->frame().top(), 60 * 44.0);
    }

    void aShortListShowsItsFooterWhenPulled()
    {
        m_owner->rows = 3;
        m_table->reloadData();
        addFooterWithCallback(m_table, [] {});
        QVRefreshFooterView *view = footer(m_table);
        // Three rows (132) fill less than the 504-high table, so the footer stands at the table's
        // bottom and its trigger offset is 0.
        QCOMPARE(view->frame().top(), 504.0);
        QCOMPARE(view->happenOffsetY(), 0.0);
        pullUp();
        QVERIFY(view->isRefreshing());
        UiDriver::advance(1000);
        // The bottom inset adds the empty gap to the footer's height: 64 + (504 - 132) = 436.
        QCOMPARE(m_table->contentInset().bottom, 64.0 + (504 - 3 * 44));
        // The footer stands in sight at the bottom of the table.
        QCOMPARE(platform::frame(view).bottom(), 504.0);
    }

    void aHiddenFaintOrInertHeaderIgnoresScrolling_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("hidden") << 0;
        QTest::newRow("alpha 0.01") << 1;
        QTest::newRow("user interaction off") << 2;
    }

    void aHiddenFaintOrInertHeaderIgnoresScrolling()
    {
        QFETCH(int, how);
        addHeaderWithTarget(m_table, m_owner.get(), &Owner::pullDownRefresh);
        QVRefreshHeaderView *view = header(m_table);
        // Three ways to make the header inert; only the first is reported by isHeaderHidden, but
        // all three leave a full pull without effect.
        if (how == 0)
            setHeaderHidden(m_table, true);
        else if (how == 1)
            platform::setAlpha(view, 0.01);
        else
            platform::setUserInteractionEnabled(view, false);
        QCOMPARE(isHeaderHidden(m_table), how == 0);
        pullDown();
        UiDriver::advance(1000);
        QCOMPARE(view->state(), QVRefreshStateNormal);
        QVERIFY(m_owner->journal.isEmpty());
    }

    void aTargetThatDoesNotRespondIsSkipped()
    {
        auto stranger = std::make_unique<QObject>();
        int told = 0;
        // The target is a plain QObject with no pullDownRefresh, so it is passed over and the
        // callback still runs.
        addHeaderWithTarget(m_table, stranger.get(), QVRefreshBaseView::action(&Owner::pullDownRefresh));
        addHeaderWithCallback(m_table, [&told] { ++told; });
        headerBeginRefreshing(m_table);
        QCOMPARE(told, 1);
        headerEndRefreshing(m_table);
        UiDriver::advance(1000);

        // A target that went away is skipped too.
        addHeaderWithTarget(m_table, m_owner.get(), &Owner::pullDownRefresh);
        m_owner->journal.clear();
        auto gone = std::make_unique<Owner>();
        // After gone is destroyed, neither it nor m_owner, added just before, is called (the
        // journal stays empty), while the callback still runs.
        addHeaderWithTarget(m_table, gone.get(), &Owner::pullDownRefresh);
        gone.reset();
        headerBeginRefreshing(m_table);
        QCOMPARE(told, 2);
        QVERIFY(m_owner->journal.isEmpty());
    }

    void removedViewsLeaveQuietNoOps()
    {
        // Once removed, every getter returns null or empty, every setter or begin/end call does
        // nothing, and a pull adds no inset.
        addHeaderWithCallback(m_table, [] {});
        addFooterWithCallback(m_table, [] {});
        removeHeader(m_table);
        removeFooter(m_table);
        QVERIFY(!header(m_table));
        QVERIFY(!footer(m_table));
        headerBeginRefreshing(m_table);
        footerEndRefreshing(m_table);
        setHeaderRefreshingText(m_table, QStringLiteral("x"));
        QCOMPARE(headerRefreshingText(m_table), QString());
        QVERIFY(!isHeaderRefreshing(m_table) && !isFooterHidden(m_table));
        pullDown();
        QCOMPARE(m_table->contentInset().top, 0.0);
    }

    void theLastUpdateText_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("text");
        // Against the fixed reference time, the same day shows "today" with the time, an earlier
        // day of the same year shows month and day, and an earlier year shows the full date.
        QTest::newRow("today") << QDateTime(QDate(2024, 6, 15), QTime(9, 5)) << "最后更新：今天 09:05";
        QTest::newRow("this year") << QDateTime(QDate(2024, 3, 3), QTime(9, 5)) << "最后更新：03-03 09:05";
        QTest::newRow("same day of an earlier month")
            << QDateTime(QDate(2024, 5, 15), QTime(23, 59)) << "最后更新：05-15 23:59";
        QTest::newRow("an earlier year")
            << QDateTime(QDate(2023, 6, 15), QTime(8, 0)) << "最后更新：2023-06-15 08:00";
    }

    void theLastUpdateText()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, text);
        QCOMPARE(QVRefreshHeaderView::lastUpdateText(time, QDateTime(QDate(2024, 6, 15), QTime(14, 30))),
                 text);
    }

    // The end of a refresh lets the list settle for 0.4 s before the arrow comes back; a refresh begun
    // again meanwhile keeps its spinner and its text through that step.
    void aRefreshBegunAgainSoonAfterAnEndGoesOn_data()
    {
        QTest::addColumn<bool>("isHeader");
        QTest::addColumn<int>("afterEndMs");
        QTest::newRow("header, during the spinner's fade") << true << 100;
        QTest::newRow("header, before the settling step") << true << 300;
        QTest::newRow("footer, during the spinner's fade") << false << 100;
        QTest::newRow("footer, before the settling step") << false << 300;
    }

    void aRefreshBegunAgainSoonAfterAnEndGoesOn()
    {
        QFETCH(bool, isHeader);
        QFETCH(int, afterEndMs);
        int told = 0;
        if (isHeader)
            addHeaderWithCallback(m_table, [&told] { ++told; });
        else
            addFooterWithCallback(m_table, [&told] { ++told; });
        // Both views are handled through their shared base, so the same checks cover the header
        // and the footer.
        QVRefreshBaseView *view = isHeader ? static_cast<QVRefreshBaseView *>(header(m_table))
                                           : static_cast<QVRefreshBaseView *>(footer(m_table));
        const auto begin = [this, isHeader] {
            isHeader ? headerBeginRefreshing(m_table) : footerBeginRefreshing(m_table);
        };
        begin();
        UiDriver::advance(1000);
        isHeader ? headerEndRefreshing(m_table) : footerEndRefreshing(m_table);
        // After kEndDelayMs the state is Normal, but the spinner's fade and the settling step are
        // still pending; beginning 100 or 300 ms later must not let them hide the spinner, dim it
        // or bring the arrow back.
        UiDriver::advance(QVRefreshBaseView::kEndDelayMs);
        QCOMPARE(view->state(), QVRefreshStateNormal);

        UiDriver::advance(afterEndMs);
        begin();
        QCOMPARE(told, 2);
        UiDriver::advance(1000);
        QVERIFY(view->isRefreshing());
        QVERIFY(view->activityView()->isAnimating());
        QCOMPARE(platform::alpha(view->activityView()), 1.0);
        QVERIFY(view->arrowImage()->isHidden());
        QCOMPARE(statusOf(view), view->refreshingText());
    }
};

QELUX_TEST_MAIN(tst_QVRefresh)
#include "tst_QVRefresh.moc"
