// Draws the screens that show product names and money against the sandbox seeded with long names and large
// figures (SandboxRun::longNamesSeed) at the three phone sizes into the gallery folder ($QELUX_GALLERY_DIR,
// else screens/ beside the program), for a person to look at how each text fits. Run by scripts/gallery.
#include "support/Demo.h"
#include "support/DeviceRows.h"
#include "support/SandboxRun.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/TableView.h"
#include "platform/Window.h"

#include <QJsonObject>

using testsupport::UiDriver;

namespace {

// A screen: the user logged in (empty for none) and the steps from the launch (SandboxRun::takeStep).
struct Walk
{
    const char *name;
    QString userId;
    QStringList steps;
};

QList<Walk> walks()
{
    const QString user = demo::kUser.id;
    return {
        {"home", QString(), {}},
        {"products", QString(), {QStringLiteral("tabButton1")}},
        {"product-detail", user, {QStringLiteral("tabButton1"), QStringLiteral("row:1")}},
        {"order-form",
         user,
         {QStringLiteral("tabButton1"), QStringLiteral("row:1"), QStringLiteral("investButton")}},
        {"my-investments", user, {QStringLiteral("tabButton3"), QStringLiteral("text:我的理财")}},
        {"order-detail",
         user,
         {QStringLiteral("tabButton3"), QStringLiteral("text:我的理财"), QStringLiteral("row:0")}},
        {"messages", user, {QStringLiteral("navRightButton")}},
        {"statement", user, {QStringLiteral("tabButton3"), QStringLiteral("balanceArea")}},
        {"bank-choice",
         demo::kNewcomer.id,
         {QStringLiteral("tabButton3"), QStringLiteral("text:银行卡"), QStringLiteral("bankSelect")}},
        {"clients", demo::kBroker.id, {QStringLiteral("tabButton2"), QStringLiteral("text: 我的客户")}},
    };
}

} // namespace

class gallery_LongNames : public testsupport::SandboxRun
{
    Q_OBJECT

private Q_SLOTS:
    void screens_data()
    {
        testsupport::addDeviceRows(
            {QStringLiteral("320x480"), QStringLiteral("375x667"), QStringLiteral("414x736")});
    }

    void screens()
    {
        QFETCH(QString, device);
        for (const Walk &walk : walks()) {
            QVERIFY(useDevice(device));
            QVERIFY(reseed([](QJsonObject &seed) { seed = longNamesSeed(); }));
            QJsonObject login{{QStringLiteral("is_ecoman"),
                               walk.userId == demo::kBroker.id ? QStringLiteral("1") : QStringLiteral("0")}};
            if (!walk.userId.isEmpty())
                login.insert(QStringLiteral("userid"), walk.userId);
            QVERIFY(launchAs(login));
            settle();
            for (const QString &step : walk.steps)
                QVERIFY2(takeStep(step), qPrintable(QStringLiteral("%1: %2").arg(walk.name, step)));
            QVERIFY(galleryShot(QStringLiteral("long-names/%1").arg(QString::fromLatin1(walk.name))));
        }
    }
};

QELUX_TEST_MAIN(gallery_LongNames)
#include "gallery_LongNames.moc"
