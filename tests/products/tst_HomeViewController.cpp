// The home tab against the scripted server: the banner's pages, dots, drag pause and taps, the featured
// product on its gauge, the unread mark and the buttons.
#include "support/DemoRecords.h"
#include "support/DeviceRows.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/info/MessageViewController.h"
#include "app/AppDelegate.h"
#include "core/model/UserModel.h"
#include "products/BannerView.h"
#include "products/FinancialDetailViewController.h"
#include "products/HomeViewController.h"
#include "products/PCCircle.h"
#include "ui/common/Style.h"
#include "ui/common/WebUrlViewController.h"

#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>

using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

const QJsonArray kThreeAdverts{demo::advert(QStringLiteral("a")), demo::advert(QStringLiteral("b")),
                               demo::advert(QStringLiteral("c"))};

} // namespace

class tst_HomeViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    HomeViewController *home() const { return app()->homeViewController().get(); }

    void launchAndSettle(const QString &userId = QString())
    {
        QVERIFY(launchAs(QJsonObject{{"userid", userId}}));
        settle();
    }

    BannerView *banner() const { return home() ? home()->bannerView() : nullptr; }
    // The dots drawn on the banner along their row, as a person sees them: where each starts and ends (in
    // points of the banner) and whether it is the current page's blue one.
    struct Dot
    {
        double left;
        double right;
        bool current;
    };
    QList<Dot> dotRow() const
    {
        QWidget *dots = banner()->myPageCtrl();
        const QImage drawn = banner()->grab().toImage();
        const double scale = drawn.devicePixelRatio();
        const int y = qRound(dots->mapTo(banner(), dots->rect().center()).y() * scale);
        const auto near = [](const QColor &c, const QColor &dot) {
            return qAbs(c.red() - dot.red()) < 10 && qAbs(c.green() - dot.green()) < 10 &&
                   qAbs(c.blue() - dot.blue()) < 10;
        };
        QList<Dot> row;
        bool inDot = false;
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            const bool blue = near(c, style::brandBlue());
            const bool dot = blue || near(c, platform::rgba(0.77, 0.76, 0.77));
            if (dot && !inDot)
                row.append({x / scale, x / scale, blue});
            if (dot)
                row.last().right = (x + 1) / scale;
            inDot = dot;
        }
        return row;
    }

    // The dots drawn on the banner, counted along their row as a person would.
    int dotsDrawn() const
    {
        QWidget *dots = banner()->myPageCtrl();
        const QImage drawn = banner()->grab().toImage();
        const double scale = drawn.devicePixelRatio();
        const int y = qRound(dots->mapTo(banner(), dots->rect().center()).y() * scale);
        const auto isDot = [](const QColor &c) {
            const auto near = [&c](const QColor &dot) {
                return qAbs(c.red() - dot.red()) < 10 && qAbs(c.green() - dot.green()) < 10 &&
                       qAbs(c.blue() - dot.blue()) < 10;
            };
            return near(style::brandBlue()) || near(platform::rgba(0.77, 0.76, 0.77));
        };
        int count = 0;
        bool inDot = false;
        for (int x = 0; x < drawn.width(); ++x) {
            const bool dot = isDot(drawn.pixelColor(x, y));
            count += dot && !inDot;
            inDot = dot;
        }
        return count;
    }

    double page() const
    {
        platform::ScrollView *strip = banner()->bannerScrollView();
        return strip->contentOffset().x() / strip->width();
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        server().answer(QStringLiteral("Advert"), QStringLiteral("GetContent"),
                        ScriptedAnswer::ok(kThreeAdverts));
    }

    void bannerMovesOnAndWrapsAround()
    {
        launchAndSettle();
        QVERIFY(banner());
        QCOMPARE(banner()->numberOfPages(), 3);
        QVERIFY(UiDriver::isShown(banner()->myPageCtrl()));
        QCOMPARE(page(), 1.0);
        QCOMPARE(banner()->currentPage(), 0);

        // The timer runs from the banner's creation: find its first move (seen within a frame or two of the
        // timer), then follow it from there; the move onto the trailing copy ends with the jump back.
        int waited = 0;
        while (qFuzzyCompare(page(), 1.0) && waited <= 3000) {
            UiDriver::advance(10);
            waited += 10;
        }
        QVERIFY(waited > 0 && waited <= 3000);
        const struct
        {
            qint64 after;
            int page;
            int dot;
        } steps[] = {{300, 2, 1}, {3000, 3, 2}, {2940, 4, 0}, {60, 1, 0}};
        for (const auto &step : steps) {
            UiDriver::advance(step.after);
            QCOMPARE(qRound(page()), step.page);
            QCOMPARE(banner()->currentPage(), step.dot);
        }
        // And on again from the real first picture.
        UiDriver::advance(3000);
        QCOMPARE(qRound(page()), 2);
        QCOMPARE(banner()->currentPage(), 1);
    }

    void aDragPausesTheBanner()
    {
        launchAndSettle();
        platform::ScrollView *strip = banner()->bannerScrollView();
        const QPoint middle(strip->width() / 2, strip->height() / 2);
        UiDriver::press(strip, middle);
        UiDriver::moveTo(strip, middle + QPoint(-20, 0));
        UiDriver::moveTo(strip, middle + QPoint(-40, 0));
        QVERIFY(strip->isDragging());
        QVERIFY(!banner()->isTimerRunning());
        const QPointF held = strip->contentOffset();
        UiDriver::advance(7000);
        QCOMPARE(strip->contentOffset(), held);
        UiDriver::release(strip, middle + QPoint(-40, 0));
        QVERIFY(banner()->isTimerRunning());
        UiDriver::advance(1000);
        const int settled = qRound(page());
        UiDriver::advance(2300);
        QCOMPARE(qRound(page()), settled + 1);
    }

    void tapsOnTheCopiesOpenTheirPicture_data()
    {
        QTest::addColumn<int>("stripPage");
        QTest::addColumn<QString>("title");
        QTest::newRow("leading copy of c") << 0 << QStringLiteral("c");
        QTest::newRow("real a") << 1 << QStringLiteral("a");
        QTest::newRow("real c") << 3 << QStringLiteral("c");
        QTest::newRow("trailing copy of a") << 4 << QStringLiteral("a");
    }

    void tapsOnTheCopiesOpenTheirPicture()
    {
        QFETCH(int, stripPage);
        QFETCH(QString, title);
        launchAndSettle();
        platform::ScrollView *strip = banner()->bannerScrollView();
        strip->setContentOffset(QPointF(stripPage * strip->width(), 0), false);
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("bannerPage%1").arg(stripPage))));
        auto *page = top<WebUrlViewController>();
        QVERIFY(page);
        QCOMPARE(page->titleStr(), title);
        QCOMPARE(page->WebViewStr(), QStringLiteral("http://127.0.0.1:9/%1").arg(title));
    }

    void noAdvertsNoPagesNoTimer()
    {
        server().answer(QStringLiteral("Advert"), QStringLiteral("GetContent"),
                        ScriptedAnswer::ok(QJsonArray()));
        launchAndSettle();
        QVERIFY(banner());
        QCOMPARE(banner()->numberOfPages(), 0);
        QVERIFY(!UiDriver::isShown(banner()->myPageCtrl()));
        QVERIFY(!banner()->isTimerRunning());
        QVERIFY(!UiDriver::findByName(QStringLiteral("bannerPage0")));
        // An index outside the adverts opens nothing.
        home()->bannerImageTouch(0);
        settle();
        QVERIFY(!top<WebUrlViewController>());
    }

    // An ordinary answer of a dozen adverts: a page and a dot for each, the last one opening its own.
    void aDozenAdvertsAreEveryOneShown()
    {
        QJsonArray list;
        for (int i = 0; i < 12; ++i)
            list.append(demo::advert(QStringLiteral("n%1").arg(i)));
        server().answer(QStringLiteral("Advert"), QStringLiteral("GetContent"), ScriptedAnswer::ok(list));
        launchAndSettle();
        QVERIFY(banner());
        QCOMPARE(banner()->numberOfPages(), 12);
        QVERIFY(UiDriver::isShown(banner()->myPageCtrl()));
        QCOMPARE(dotsDrawn(), 12);
        platform::ScrollView *strip = banner()->bannerScrollView();
        strip->setContentOffset(QPointF(12 * strip->width(), 0), false);
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("bannerPage12"))));
        auto *page = top<WebUrlViewController>();
        QVERIFY(page);
        QCOMPARE(page->titleStr(), QStringLiteral("n11"));
    }

    // Fifty adverts: the row of dots keeps within the banner, 10 points from either edge, and the current
    // page's dot is among those drawn wherever the banner has got to.
    void fiftyAdvertsKeepTheirDotsOnScreen_data()
    {
        testsupport::addDeviceRows(
            {QStringLiteral("320x480"), QStringLiteral("375x667"), QStringLiteral("414x736")});
    }
    void fiftyAdvertsKeepTheirDotsOnScreen()
    {
        QFETCH(QString, device);
        QVERIFY(useDevice(device));
        QJsonArray list;
        for (int i = 0; i < 50; ++i)
            list.append(demo::advert(QStringLiteral("n%1").arg(i)));
        server().answer(QStringLiteral("Advert"), QStringLiteral("GetContent"), ScriptedAnswer::ok(list));
        launch();
        QVERIFY(banner());
        QCOMPARE(banner()->numberOfPages(), 50);
        platform::ScrollView *strip = banner()->bannerScrollView();
        for (int page : {1, 2, 25, 49, 50}) {
            strip->setContentOffset(QPointF(page * strip->width(), 0), false);
            UiDriver::processEvents();
            QCOMPARE(banner()->currentPage(), page - 1);
            const QList<Dot> row = dotRow();
            QVERIFY2(row.size() > 10, qPrintable(QString::number(row.size())));
            QVERIFY2(row.first().left >= 10 - 0.5 && row.last().right <= banner()->width() - 10 + 0.5,
                     qPrintable(QStringLiteral("page %1: %2..%3 of %4")
                                    .arg(page)
                                    .arg(row.first().left)
                                    .arg(row.last().right)
                                    .arg(banner()->width())));
            QCOMPARE(std::count_if(row.begin(), row.end(), [](const Dot &dot) { return dot.current; }), 1);
        }
        shot(QStringLiteral("products/home-fifty-adverts"));
    }

    void aLongAdvertListShowsAHandfulOfPages_data()
    {
        QTest::addColumn<int>("adverts");
        QTest::addColumn<bool>("bare");
        QTest::newRow("one past the most") << BannerView::kMostPictures + 1 << false;
        QTest::newRow("two thousand") << 2000 << false;
        QTest::newRow("two hundred thousand") << 200000 << false;
        QTest::newRow("a million bare pictures") << 1220000 << true;
    }

    void aLongAdvertListShowsAHandfulOfPages()
    {
        QFETCH(int, adverts);
        QFETCH(bool, bare);
        QJsonArray list;
        for (int i = 0; i < adverts; ++i)
            list.append(bare ? QJsonObject{{QStringLiteral("image"), QString()}}
                             : demo::advert(QStringLiteral("n%1").arg(i)));
        server().answer(QStringLiteral("Advert"), QStringLiteral("GetContent"), ScriptedAnswer::ok(list));
        launchAndSettle();
        QVERIFY(banner());
        const int most = BannerView::kMostPictures;
        const qsizetype pages =
            banner()->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^bannerPage\\d+$"))).size();
        // The pictures kept plus the leading and trailing copies.
        QCOMPARE(pages, qsizetype(most + 2));
        QCOMPARE(banner()->numberOfPages(), most);
        QVERIFY(banner()->isTimerRunning());
        if (bare)
            return;
        // The last page kept opens its own advert; the trailing copy wraps to the first.
        platform::ScrollView *strip = banner()->bannerScrollView();
        strip->setContentOffset(QPointF(most * strip->width(), 0), false);
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("bannerPage%1").arg(most))));
        auto *page = top<WebUrlViewController>();
        QVERIFY(page);
        QCOMPARE(page->titleStr(), QStringLiteral("n%1").arg(most - 1));
    }

    void featuredProductFillsTheGauge()
    {
        server().answer(
            testsupport::kGoods, QStringLiteral("GetHotGoods"),
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("yield"), 8.5},
                                           {QStringLiteral("schedule"), QStringLiteral("45")},
                                           {QStringLiteral("buy_num"), 132},
                                           {QStringLiteral("financial_period"), 90},
                                           {QStringLiteral("goods_name"), QStringLiteral("稳盈宝九十天理财")},
                                           {QStringLiteral("goods_id"), QStringLiteral("2")},
                                           {QStringLiteral("goods_pattern"), QStringLiteral("0")},
                                           {QStringLiteral("goods_status"), QStringLiteral("1")},
                                           {QStringLiteral("low_pay"), 1000},
                                           {QStringLiteral("increasing_pay"), 100}}));
        launchAndSettle();
        PCCircle *gauge = home()->circle();
        QCOMPARE(gauge->centerLable()->text(), QStringLiteral("8.5%"));
        QCOMPARE(gauge->percentage(), 0.45f);
        QCOMPARE(UserModel::sharedModel().use_scale(), 0.45f);
        QCOMPARE(gauge->peoplePercentLable()->text(), QStringLiteral("已购买132人"));
        QCOMPARE(gauge->timeLable()->text(), QStringLiteral("期限：90天"));
        QCOMPARE(gauge->thingLable()->text(), QStringLiteral("稳盈宝九十天.."));

        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("立即购买"))));
        auto *detail = top<FinancialDetailViewController>();
        QVERIFY(detail);
        QCOMPARE(detail->goodsID(), QStringLiteral("2"));
        QCOMPARE(detail->goodsname(), QStringLiteral("稳盈宝九十天理财"));
        QCOMPARE(detail->low_payStr(), QStringLiteral("1000"));
        QCOMPARE(detail->increasing_pay(), QStringLiteral("100"));
        QVERIFY(detail->targat().expired());
    }

    void unreadMark_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("all read") << QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("data"), 2}}
                                  << false;
        QTest::newRow("unread") << QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("data"), 0}}
                                << true;
        QTest::newRow("data missing") << QJsonObject{{QStringLiteral("status"), 0}} << true;
        QTest::newRow("refused, read")
            << QJsonObject{{QStringLiteral("status"), 1}, {QStringLiteral("data"), 2}} << false;
    }

    void unreadMark()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(bool, shown);
        server().answer(testsupport::kCas, QStringLiteral("GetNewNews"), ScriptedAnswer(answer));
        launchAndSettle(QStringLiteral("10001"));
        QCOMPARE(server()
                     .requests(testsupport::kCas, QStringLiteral("GetNewNews"))
                     .first()
                     .form.value(QStringLiteral("userid")),
                 QStringLiteral("10001"));
        QCOMPARE(UiDriver::isShown(home()->pointView()), shown);
        QVERIFY(!UiDriver::alert());
    }

    void noUnreadRequestWhenLoggedOut()
    {
        launchAndSettle();
        QCOMPARE(server().count(testsupport::kCas, QStringLiteral("GetNewNews")), 0);
        QVERIFY(!UiDriver::isShown(home()->pointView()));
    }

    void messagesOpenAndRefreshTheMarkOnBack()
    {
        server().answerOnce(testsupport::kCas, QStringLiteral("GetNewNews"), ScriptedAnswer::ok(1));
        server().answer(testsupport::kCas, QStringLiteral("GetNewNews"), ScriptedAnswer::ok(2));
        launchAndSettle(QStringLiteral("10001"));
        QVERIFY(UiDriver::isShown(home()->pointView()));
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navRightButton"))));
        QVERIFY(top<MessageViewController>());
        // The list loads its messages first, under the indicator.
        settle();
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"))));
        QCOMPARE(top<HomeViewController>(), home());
        QCOMPARE(server().count(testsupport::kCas, QStringLiteral("GetNewNews")), 2);
        QVERIFY(!UiDriver::isShown(home()->pointView()));
    }
};

QELUX_TEST_MAIN(tst_HomeViewController)
#include "tst_HomeViewController.moc"
