#include "ScreenTest.h"

#include "TestMain.h"
#include "UiDriver.h"

#include "platform/Screen.h"

#include <QDir>
#include <QTest>

namespace testsupport {

void ScreenTest::init()
{
    // A test that moved to another profile leaves it with its run.
    QVERIFY2(platform::Screen::main().setProfile(deviceProfile()),
             qPrintable(QStringLiteral("no screen profile %1").arg(deviceProfile())));
    startClient();
}

void ScreenTest::cleanup()
{
    // What still moves ends before the screens go: a list's refresh view fading out, an alert, an answer
    // still on its way (an order's would push the payment onto the next test's application), a request to
    // a server the test took down.
    if (window()) {
        server().setDown(false);
        settle();
    }
    endClient();
    platform::Screen::main().setProfile(deviceProfile());
}

bool ScreenTest::useDevice(const QString &profile)
{
    // One screen from a run's start to its end: the run init() began ends before the screen changes.
    endClient();
    const bool known = platform::Screen::main().setProfile(profile);
    startClient();
    return known;
}

HostScreen *ScreenTest::pushHost(const QString &title)
{
    HostScreen *host = push(std::make_shared<HostScreen>(title), false);
    AppHarness::settle();
    return host;
}

bool ScreenTest::tapAndSettle(QWidget *widget)
{
    const bool tapped = UiDriver::tap(widget);
    settle();
    return tapped;
}

bool ScreenTest::tapBack()
{
    const bool reached = UiDriver::tap(UiDriver::findByName(QStringLiteral("navBackButton")));
    AppHarness::settle();
    return reached;
}

QString ScreenTest::deviceProfile()
{
    const QString device = qEnvironmentVariable("QELUX_DEVICE");
    return device.isEmpty() ? QStringLiteral("320x568") : device;
}

namespace {

// "<name>-320x568.png": the picture's name and the screen it was taken on.
QString pictureName(const QString &name)
{
    const QSizeF size = platform::Screen::main().bounds().size();
    return QStringLiteral("%1-%2x%3.png").arg(name).arg(int(size.width())).arg(int(size.height()));
}

} // namespace

void ScreenTest::shot(const QString &name)
{
    UiDriver::screenshot(QStringLiteral("screenshots/") + pictureName(name));
}

bool ScreenTest::galleryShot(const QString &name)
{
    settle();
    return UiDriver::screenshot(QDir(galleryFolder()).filePath(pictureName(name)));
}

void HostScreen::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(m_title, view(), true);
}

} // namespace testsupport
