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
    static QString why;
    return why;
}
} // namespace

X11Display::X11Display()
{
    if (m_display.isRunning()) {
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
    m_harness = std::make_unique<AppHarness>();
}

void X11PageRun::cleanup()
{
    if (!m_harness || !m_harness->app())
        return;
    m_harness->rootNavigation()->popToRootViewController(false);
    m_harness->app()->tabBarAnimateShowW();
    AppHarness::settle();
}

void X11PageRun::cleanupTestCase()
{
    m_harness.reset();
}

QString X11PageRun::servePage(const QString &path, const QString &html)
{
    m_harness->server().serve(path, ScriptedAnswer::body(html.toUtf8(), "text/html; charset=utf-8"));
    return m_harness->server().url(path).toString();
}

bool X11PageRun::pagesShown(platform::ViewController *screen, int timeoutMs)
{
    return UiDriver::waitFor(
        [screen] {
            const auto views = screen->view()->findChildren<platform::WebView *>();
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
    return QGuiApplication::primaryScreen()->grabWindow(m_harness->window()->winId()).toImage();
}

} // namespace testsupport
