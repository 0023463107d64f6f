// The featured product's gauge, drawn alone: where its labels stand and how far its blue arc runs.
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "core/model/UserModel.h"
#include "products/PCCircle.h"
#include "ui/common/Style.h"

#include "platform/View.h"

#include <QImage>
#include <QLabel>

#include <cmath>
#include <numbers>

using testsupport::UiDriver;

namespace {

std::unique_ptr<PCCircle> makeGauge(float percentage = 0)
{
    auto gauge = std::make_unique<PCCircle>(QRectF(0, 0, 240, 240));
    gauge->setLineWith(15);
    gauge->setStartAngle(150);
    gauge->setEndInnerAngle(390);
    gauge->setDayStr(QStringLiteral("0"));
    gauge->setPercentage(percentage);
    gauge->initData();
    return gauge;
}

// The colour on the arcs' common radius at an angle measured clockwise from the positive x axis.
QColor colourAt(const QImage &image, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    const double ratio = image.devicePixelRatio();
    const QPointF point(120 + 113 * std::cos(radians), 120 + 113 * std::sin(radians));
    return image.pixelColor((point * ratio).toPoint());
}

bool isBlue(const QColor &colour)
{
    const QColor blue = style::brandBlue();
    return std::abs(colour.red() - blue.red()) < 30 && std::abs(colour.green() - blue.green()) < 30 &&
           std::abs(colour.blue() - blue.blue()) < 30 && colour.alpha() > 200;
}

bool isGrey(const QColor &colour)
{
    return std::abs(colour.red() - 189) < 30 && std::abs(colour.red() - colour.blue()) < 12 &&
           colour.alpha() > 200;
}

} // namespace

class tst_PCCircle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { UserModel::sharedModel().setUse_scale(0); }

    void labelsOfTheWorkedExample()
    {
        auto gauge = makeGauge();
        QCOMPARE(gauge->radius(), 112.5f);
        QCOMPARE(platform::frame(gauge->centerLable()), QRectF(0, 0, 235, 220));
        QCOMPARE(gauge->centerLable()->font().pixelSize(), 56);
        // No figure until the product has come: not "0%".
        QCOMPARE(gauge->centerLable()->text(), QString());
        const QRectF zero = platform::frame(gauge->zeroPercentLable());
        // Frames stand on whole points.
        QVERIFY(std::abs(zero.x() - 15.07) < 1);
        QVERIFY(std::abs(zero.y() - 183.75) < 1);
        QVERIFY(std::abs(zero.width() - 31.5) < 1);
        const QRectF hundred = platform::frame(gauge->hundredPercentLable());
        // Drawn whole: it stands inside the gauge rather than past its right edge.
        QVERIFY(std::abs(hundred.right() - 240) < 1);
        QVERIFY(std::abs(hundred.y() - 183.75) < 1);
        // At least its design width, and as wide as "100%" takes in its font.
        QVERIFY(hundred.width() >= 43.5 - 1);
        QCOMPARE(UiDriver::drawnText(gauge->hundredPercentLable()).text, QStringLiteral("100%"));
        QVERIFY(std::abs(platform::frame(gauge->peoplePercentLable()).y() - 183.75) < 1);
        QCOMPARE(platform::frame(gauge->peoplePercentLable()).width(), 240.0);
        QCOMPARE(platform::frame(gauge->timeView()).size(), QSizeF(120, 20));
        QVERIFY(std::abs(platform::frame(gauge->timeView()).bottom() - 168.75) < 1);
        QCOMPARE(gauge->timeLable()->text(), QStringLiteral("期限：0天"));
        QCOMPARE(gauge->zeroPercentLable()->font().pixelSize(), 15);
        // The term badge waits for the product too; getData brings it.
        QVERIFY(gauge->timeView()->isHidden());
        gauge->setDayStr(QStringLiteral("90"));
        gauge->getData();
        QVERIFY(!gauge->timeView()->isHidden());
        QCOMPARE(gauge->timeLable()->text(), QStringLiteral("期限：90天"));
    }

    void blueArc_data()
    {
        QTest::addColumn<float>("percentage");
        QTest::addColumn<float>("useScale");
        QTest::addColumn<double>("sweep");
        QTest::newRow("half") << 0.5f << 0.0f << 120.0;
        QTest::newRow("whole") << 1.0f << 0.0f << 240.0;
        QTest::newRow("oversold, held to whole") << 1.3f << 0.0f << 240.0;
        QTest::newRow("zero, the user model's share") << 0.0f << 0.3f << 72.0;
        QTest::newRow("negative, held to none") << -0.4f << 0.0f << 0.0;
    }

    void blueArc()
    {
        QFETCH(float, percentage);
        QFETCH(float, useScale);
        QFETCH(double, sweep);
        UserModel::sharedModel().setUse_scale(useScale);
        auto gauge = makeGauge();
        // Before its product the gauge draws no share at all, whatever an earlier home screen left.
        QCOMPARE(gauge->blueArcSweep(), 0.0);
        // Set after initData, as the home tab does: the drawing holds it to the arc itself.
        gauge->setPercentage(percentage);
        gauge->getData();
        QVERIFY(std::abs(gauge->blueArcSweep() - sweep) < 0.01);

        const QImage image = gauge->grab().toImage();
        // The blue arc runs from 150 degrees to its end, the grey arc shows beyond it up to 390.
        if (sweep > 4)
            QVERIFY(isBlue(colourAt(image, 150 + sweep - 4)));
        if (sweep < 236)
            QVERIFY(isGrey(colourAt(image, 150 + sweep + 8)));
    }

    void longNamesAreShortened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("kept");
        QTest::newRow("6 characters") << QStringLiteral("稳盈宝九十") + QStringLiteral("天")
                                      << QStringLiteral("稳盈宝九十天") << QStringLiteral("稳盈宝九十天");
        QTest::newRow("7 characters") << QStringLiteral("稳盈宝九十天A") << QStringLiteral("稳盈宝九十天..")
                                      << QStringLiteral("稳盈宝九十天");
    }

    void longNamesAreShortened()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(QString, kept);
        auto gauge = makeGauge();
        gauge->setTitleStr(name);
        gauge->getData();
        QCOMPARE(gauge->thingLable()->text(), shown);
        QCOMPARE(gauge->titleStr(), kept);
    }
};

QELUX_TEST_MAIN(tst_PCCircle)
#include "tst_PCCircle.moc"
