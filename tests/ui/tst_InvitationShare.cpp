// The invitation shared from both screens that offer it, "我" (its "邀请") and the broker home (its share),
// as a person shares it: the server's texts and picture reach the chosen platform, the panel goes once a post
// went, and what cannot be had or was refused is left out or told.
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestImages.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/Screen.h"
#include "platform/ShareKit.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QFile>
#include <QTemporaryDir>

using testsupport::kCas;
using testsupport::kGetShare;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

// A screen that shares the invitation, as a person reaches it.
struct Sharer
{
    QString name;
    QJsonObject login;
    // The tab that shows the screen.
    int tab = 0;
    // What the person taps for the invitation: a text shown, or a named control.
    QString text;
    QString control;
    // The user the invitation is asked for.
    QString userId;
    // The panel slides in and out (with the tab bar), or comes and goes at once.
    bool slides = false;
    // The name of the open panel's picture, for a person to look at.
    QString picture;
};

QList<Sharer> sharers()
{
    return {Sharer{QStringLiteral("我"), demo::kUser.record(), 3, QStringLiteral("邀请"), QString(),
                   demo::kUser.id, false, QStringLiteral("me")},
            Sharer{QStringLiteral("经纪人"), demo::brokerLogin(), 2, QString(), QStringLiteral("shareButton"),
                   demo::kBroker.id, true, QStringLiteral("broker")}};
}

// How long the panel takes to slide.
constexpr qint64 kSlideMs = 400;

QWidget *panel()
{
    return UiDriver::window()->findChild<QWidget *>(QStringLiteral("shareview"));
}

QWidget *dimming()
{
    return UiDriver::window()->findChild<QWidget *>(QStringLiteral("backImageView"));
}

bool aPostWent()
{
    return UiDriver::waitFor([] { return !platform::ShareKit::shared().outbox().isEmpty(); });
}

} // namespace

Q_DECLARE_METATYPE(Sharer)

class tst_InvitationShare : public testsupport::ScreenTest
{
    Q_OBJECT

    void answerShare(const QString &imageUrl)
    {
        server().answer(kCas, kGetShare,
                        ScriptedAnswer::ok(QJsonObject{
                            {QStringLiteral("title"), QStringLiteral("邀请标题")},
                            {QStringLiteral("content"), QStringLiteral("邀请正文")},
                            {QStringLiteral("img_url"), imageUrl},
                            {QStringLiteral("link"), QStringLiteral("https://qelux.example/i")}}));
    }

    // Opens the screen and taps its invitation; the answer is in and the panel in place when this returns.
    bool tapInvitation(const Sharer &sharer)
    {
        if (!launchAs(sharer.login) || !openTab(sharer.tab))
            return false;
        QWidget *invitation =
            sharer.text.isEmpty() ? UiDriver::findByName(sharer.control) : UiDriver::findByText(sharer.text);
        if (!UiDriver::tap(invitation))
            return false;
        settle();
        if (sharer.slides)
            UiDriver::advance(kSlideMs);
        return true;
    }

    static void addSharers()
    {
        QTest::addColumn<Sharer>("sharer");
        for (const Sharer &sharer : sharers())
            QTest::newRow(qPrintable(sharer.name)) << sharer;
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        platform::ShareKit::shared().clearOutbox();
    }

    // Each choice posts the server's texts with its picture to its platform; the moments say it went. The
    // panel goes, the dimming with it, and the tab bar comes back.
    void eachChoicePostsTheInvitation_data()
    {
        QTest::addColumn<Sharer>("sharer");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("platformName");
        QTest::addColumn<bool>("told");
        for (const Sharer &sharer : sharers()) {
            QTest::newRow(qPrintable(sharer.name + QStringLiteral(", 微信好友")))
                << sharer << 0 << QStringLiteral("wxsession") << false;
            QTest::newRow(qPrintable(sharer.name + QStringLiteral(", QQ好友")))
                << sharer << 1 << QStringLiteral("qq") << false;
            QTest::newRow(qPrintable(sharer.name + QStringLiteral(", 朋友圈")))
                << sharer << 2 << QStringLiteral("wxtimeline") << true;
        }
    }

    void eachChoicePostsTheInvitation()
    {
        QFETCH(Sharer, sharer);
        QFETCH(int, index);
        QFETCH(QString, platformName);
        QFETCH(bool, told);
        server().serve(QStringLiteral("/share.png"),
                       ScriptedAnswer::body(testsupport::png(Qt::red, QSize(20, 10)), "image/png"));
        answerShare(server().url(QStringLiteral("/share.png")).toString());
        QVERIFY(tapInvitation(sharer));
        QCOMPARE(server().requests(kCas, kGetShare).last().form.value(QStringLiteral("userid")),
                 sharer.userId);
        const double height = platform::Screen::main().height();
        QVERIFY(panel());
        QVERIFY(UiDriver::isShown(panel()));
        QCOMPARE(platform::frame(panel()).bottom(), height);
        QVERIFY(dimming());
        QVERIFY(tabBarAway());
        UiDriver::screenshot(QStringLiteral("screenshots/%1-share-panel.png").arg(sharer.picture));

        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("shareButton%1").arg(index))));
        QVERIFY(aPostWent());
        UiDriver::advance(0);
        const platform::SharePost post = platform::ShareKit::shared().outbox().last();
        QCOMPARE(post.platform, platformName);
        QCOMPARE(post.title, QStringLiteral("邀请标题"));
        QCOMPARE(post.url, QStringLiteral("https://qelux.example/i"));
        QCOMPARE(post.text, QStringLiteral("邀请正文"));
        QCOMPARE(post.image.size(), QSize(20, 10));
        QCOMPARE(post.image.pixelColor(5, 5), QColor(Qt::red));
        if (told)
            testsupport::expectTip(QStringLiteral("分享成功！"));
        QVERIFY(!UiDriver::alert());

        if (sharer.slides)
            UiDriver::advance(kSlideMs);
        QCOMPARE(platform::frame(panel()).top(), height);
        UiDriver::processEvents();
        QVERIFY(!dimming());
        // A panel that goes at once takes the tab bar with it at once.
        if (!sharer.slides)
            QVERIFY(tabBarShown());
        settle();
        QVERIFY(tabBarShown());
    }

    // The served picture is posted no larger than a chat shows it; one past the pixel limit not at all.
    void sharedPictureIsDecodedSmall_data()
    {
        QTest::addColumn<Sharer>("sharer");
        QTest::addColumn<QSize>("served");
        QTest::addColumn<QSize>("posted");
        for (const Sharer &sharer : sharers()) {
            QTest::newRow(qPrintable(sharer.name + QStringLiteral(", 1200 x 2400")))
                << sharer << QSize(1200, 2400) << QSize(1080, 2160);
            QTest::newRow(qPrintable(sharer.name + QStringLiteral(", 2400 x 1200")))
                << sharer << QSize(2400, 1200) << QSize(2160, 1080);
            QTest::newRow(qPrintable(sharer.name + QStringLiteral(", 4000 x 5000, past the pixel limit")))
                << sharer << QSize(4000, 5000) << QSize(0, 0);
            QTest::newRow(qPrintable(sharer.name + QStringLiteral(", 5000 x 4000, past the pixel limit")))
                << sharer << QSize(5000, 4000) << QSize(0, 0);
        }
    }

    void sharedPictureIsDecodedSmall()
    {
        QFETCH(Sharer, sharer);
        QFETCH(QSize, served);
        QFETCH(QSize, posted);
        server().serve(QStringLiteral("/large.png"),
                       ScriptedAnswer::body(testsupport::png(Qt::red, served), "image/png"));
        answerShare(server().url(QStringLiteral("/large.png")).toString());
        QVERIFY(tapInvitation(sharer));
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("shareButton0"))));
        QVERIFY(aPostWent());
        QCOMPARE(platform::ShareKit::shared().outbox().last().image.size(), posted);
    }

    // A picture that is not on the web, or not there, is left out: the invitation goes without it.
    void pictureThatCannotBeHadIsLeftOut_data()
    {
        QTest::addColumn<Sharer>("sharer");
        QTest::addColumn<QString>("address");
        for (const Sharer &sharer : sharers()) {
            // A picture on this device is not for the server to hand out.
            QTest::newRow(qPrintable(sharer.name + QStringLiteral(", a file")))
                << sharer << QStringLiteral("{file}");
            QTest::newRow(qPrintable(sharer.name + QStringLiteral(", missing")))
                << sharer << QStringLiteral("{server}/nowhere.png");
            QTest::newRow(qPrintable(sharer.name + QStringLiteral(", no scheme")))
                << sharer << QStringLiteral("/images/share.png");
            QTest::newRow(qPrintable(sharer.name + QStringLiteral(", blank"))) << sharer << QString();
        }
    }

    void pictureThatCannotBeHadIsLeftOut()
    {
        QFETCH(Sharer, sharer);
        QFETCH(QString, address);
        // A picture that could be read, were local files allowed.
        QTemporaryDir dir;
        QFile picture(dir.filePath(QStringLiteral("share.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(testsupport::png(Qt::red, QSize(20, 10)));
        picture.close();
        address.replace(QStringLiteral("{file}"), QUrl::fromLocalFile(picture.fileName()).toString());
        address.replace(QStringLiteral("{server}/"), server().url(QStringLiteral("/")).toString());
        answerShare(address);
        QVERIFY(tapInvitation(sharer));
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("shareButton0"))));
        QVERIFY(aPostWent());
        QCOMPARE(platform::ShareKit::shared().outbox().size(), 1);
        QVERIFY(platform::ShareKit::shared().outbox().last().image.isNull());
    }

    // A refusal is the server's word: told, and no panel opens.
    void aRefusalIsToldAndNoPanelOpens_data() { addSharers(); }

    void aRefusalIsToldAndNoPanelOpens()
    {
        QFETCH(Sharer, sharer);
        server().answer(kCas, kGetShare, ScriptedAnswer::refusal(3, QStringLiteral("暂无邀请")));
        QVERIFY(tapInvitation(sharer));
        testsupport::expectTip(QStringLiteral("暂无邀请"));
        QVERIFY(!panel());
        QVERIFY(!dimming());
        QVERIFY(tabBarShown());
        QCOMPARE(server().requests(kCas, kGetShare).last().form.value(QStringLiteral("userid")),
                 sharer.userId);
        QVERIFY(platform::ShareKit::shared().outbox().isEmpty());
    }
};

QELUX_TEST_MAIN(tst_InvitationShare)
#include "tst_InvitationShare.moc"
