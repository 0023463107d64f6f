/*
 * Puts the client on an Xvfb of its own and checks its web pages there. X11Display, made before
 * the application, points QT_QPA_PLATFORM and DISPLAY at the server, or keeps the reason there is
 * none in a file-wide string. initTestCase skips on that reason, else makes the client; cleanup
 * returns to the root screen after each function; onScreen grabs the window as the X server shows
 * it.
 */
#include "X11PageRun.h"

#include "ScriptedServer.h"
#include "UiDriver.h"

#include "app/AppDelegate.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace testsupport {

namespace {
QString &noDisplay()
{
    // A function-local static, so the static why() can read the reason without an X11Display at
    // hand.
    static QString why;
    return why;
}
} // namespace

X11Display::X11Display()
{
    if (m_display.isRunning()) {
        // Set before the application object exists, which reads both.
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", m_display.name());
    } else {
        noDisplay() = m_display.why();
    }
}

QString X11Display::why()
{
    return noDisplay();
}

void X11PageRun::initTestCase()
{
    if (!X11Display::why().isEmpty())
        QSKIP(qPrintable(X11Display::why()));
    startClient();
}

void X11PageRun::cleanup()
{
    // Without a client there is no navigation to reset.
    if (!app())
        return;
    rootNavigation()->popToRootViewController(false);
    app()->tabBarAnimateShowW();
    AppHarness::settle();
}

void X11PageRun::cleanupTestCase()
{
    endClient();
}

QString X11PageRun::servePage(const QString &path, const QString &html)
{
    server().serve(path, ScriptedAnswer::body(html.toUtf8(), "text/html; charset=utf-8"));
    return server().url(path).toString();
}

bool X11PageRun::pagesShown(platform::ViewController *screen, int timeoutMs)
{
    return UiDriver::waitFor(
        [screen] {
            const auto views = screen->view()->findChildren<platform::WebView *>();
            // A screen with no web view yet counts as not shown, so waitFor keeps polling.
            if (views.isEmpty())
                return false;
            for (const platform::WebView *web : views) {
                if (!web->isPageShown())
                    return false;
            }
            return true;
        },
        timeoutMs);
}

QImage X11PageRun::onScreen() const
{
    return QGuiApplication::primaryScreen()->grabWindow(window()->winId()).toImage();
}

} // namespace testsupport
