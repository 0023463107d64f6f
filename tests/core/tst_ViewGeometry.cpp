/*
 * Tests the util view-geometry helpers. These are the edge and size accessors (which read 0 for a
 * null view), frameSet with named fields, removeAllSubviews, and the scaling of lengths to the
 * main screen's profile. Widths scale by width/320 and heights by height/568, except that the
 * 320x480 profile is not scaled. cleanup resets the profile to 320x568 so every case starts from
 * the base screen.
 */
#include "support/TestMain.h"

#include "core/util/ViewGeometry.h"

#include "platform/Screen.h"

#include <QLabel>
#include <QPointer>

class tst_ViewGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { platform::Screen::main().setProfile(QStringLiteral("320x568")); }

    void accessors()
    {
        QWidget parent;
        auto *view = new QWidget(&parent);
        view->setGeometry(10, 20, 30, 40);
        QCOMPARE(util::left(view), 10.0);
        QCOMPARE(util::top(view), 20.0);
        // right is left plus width, 10 + 30 = 40, and bottom is 20 + 40 = 60.
        QCOMPARE(util::right(view), 40.0);
        QCOMPARE(util::bottom(view), 60.0);
        QCOMPARE(util::width(view), 30.0);
        QCOMPARE(util::height(view), 40.0);
    }

    void nullViewReadsZero()
    {
        QCOMPARE(util::left(nullptr), 0.0);
        QCOMPARE(util::top(nullptr), 0.0);
        QCOMPARE(util::right(nullptr), 0.0);
        QCOMPARE(util::bottom(nullptr), 0.0);
        QCOMPARE(util::width(nullptr), 0.0);
        QCOMPARE(util::height(nullptr), 0.0);
    }

    void frameSet()
    {
        QWidget view;
        view.setGeometry(1, 2, 3, 4);
        util::frameSet(&view, "x", 10);
        util::frameSet(&view, "w", 30, "h", 40);
        // An unknown field name such as "z" changes nothing. The geometry stays (10, 2, 30, 40).
        util::frameSet(&view, "z", 99);
        QCOMPARE(view.geometry(), QRect(10, 2, 30, 40));
        util::frameSet(&view, "y", 20);
        QCOMPARE(view.geometry(), QRect(10, 20, 30, 40));
    }

    void removeAllSubviews()
    {
        QWidget view;
        QPointer<QLabel> a = new QLabel("a", &view);
        QPointer<QLabel> b = new QLabel("b", &view);
        // helper is a plain QObject child, so it is not a widget and stays after
        // removeAllSubviews.
        QObject helper(&view); // not a subview: stays
        util::removeAllSubviews(&view);
        QVERIFY(view.findChildren<QWidget *>().isEmpty());
        // The labels go by deferred deletion, so the QPointers only turn null once DeferredDelete
        // events are delivered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!a);
        QVERIFY(!b);
    }

    void transformHeight_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("width");
        // On 375x667, heights give 100 * 667 / 568 ≈ 117.43 and widths give 100 * 375 / 320 ≈
        // 117.19.
        QTest::newRow("375x667") << "375x667" << 100.0 * 667 / 568 << 100.0 * 375 / 320;
        QTest::newRow("320x568") << "320x568" << 100.0 << 100.0;
        QTest::newRow("320x480") << "320x480" << 100.0 << 100.0;
        QTest::newRow("414x736") << "414x736" << 100.0 * 736 / 568 << 100.0 * 414 / 320;
    }

    void transformHeight()
    {
        QFETCH(QString, profile);
        QVERIFY(platform::Screen::main().setProfile(profile));
        QTEST(util::transformHeight(100), "height");
        QTEST(util::transformWidth(100), "width");
    }

    // Vertical lengths scale from 568 points, the short screens' from their own 480.
    void heightFactor_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<double>("factor");
        QTest::newRow("320x480") << "320x480" << 1.0;
        QTest::newRow("320x568") << "320x568" << 1.0;
        QTest::newRow("375x667") << "375x667" << 667.0 / 568;
        QTest::newRow("414x736") << "414x736" << 736.0 / 568;
    }

    void heightFactor()
    {
        QFETCH(QString, profile);
        QVERIFY(platform::Screen::main().setProfile(profile));
        QTEST(util::heightFactor(), "factor");
    }

    void heightOf100On667IsAbout117()
    {
        platform::Screen::main().setProfile(QStringLiteral("375x667"));
        QVERIFY(qAbs(util::transformHeight(100) - 117.4) < 0.05);
        // 455 is 568 - 64 - 49. Those same 113 pixels are kept off 667, giving 554 instead of a
        // scaled length.
        QCOMPARE(util::transformHeightSamePxChange(455), 667.0 - 64 - 49);
    }

    void frameFitsTheScreen()
    {
        QWidget view;
        platform::Screen::main().setProfile(QStringLiteral("414x736"));
        // The layout rect scales to 414x736: x is 160 * 414 / 320 = 207, y is 284 * 736 / 568 =
        // 368, and the size becomes the full 414x736. On 320x480 the rect is left as given.
        util::transformFrameToFitScreenWithLayoutRect(&view, QRectF(160, 284, 320, 568));
        QCOMPARE(view.geometry(), QRect(207, 368, 414, 736));
        platform::Screen::main().setProfile(QStringLiteral("320x480"));
        util::transformFrameToFitScreenWithLayoutRect(&view, QRectF(1, 2, 3, 4));
        QCOMPARE(view.geometry(), QRect(1, 2, 3, 4));
    }
};

QELUX_TEST_MAIN(tst_ViewGeometry)

#include "tst_ViewGeometry.moc"
