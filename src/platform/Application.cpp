#include "Application.h"

#include "Clock.h"
#include "HttpClient.h"
#include "Log.h"
#include "ScreenSaverInhibitor.h"
#include "Window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

Application &Application::shared()
{
    static Application *application = new Application;
    return *application;
}

Application::Application() = default;

Application::~Application() = default;

namespace {

constexpr qint64 kLongestTransferHoldMs = 1000;

// Every text of the app is Chinese; Qt's own dialogs and buttons (the file chooser) speak it too.
void installQtTranslations()
{
    auto *qtbase = new QTranslator(QCoreApplication::instance());
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    if (qtbase->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtbase);
        return;
    }
    qCWarning(lcQelux) << "Qt's Chinese translations were not found; Qt's own dialogs speak English";
    delete qtbase;
}

} // namespace

bool Application::launch()
{
    if (m_launched)
        return true;
    m_launched = true;
    // The HTTP machinery is a score of libraries with a start-up of their own, larger than the first frame:
    // what the launch asks of the server leaves once that frame is up. A window that is never exposed
    // holds nothing back for long.
    HttpClient::holdTransfers(true);
    const bool ok = m_delegate ? m_delegate->didFinishLaunching() : true;
    becomeActive();
    const auto release = [] { HttpClient::holdTransfers(false); };
    if (keyWindow() && !m_firstFrameDrawn) {
        afterFirstFrame(release);
        Clock::instance().schedule(kLongestTransferHoldMs, this, release);
        // Nothing of Qt's own speaks on the first screen.
        afterFirstFrame(installQtTranslations);
    } else {
        release();
        installQtTranslations();
    }
    return ok;
}

void Application::becomeActive()
{
    if (m_active)
        return;
    m_active = true;
    holdScreenSaver();
    if (m_delegate)
        m_delegate->didBecomeActive();
    Q_EMIT becameActive();
}

void Application::resignActive()
{
    if (!m_active)
        return;
    m_active = false;
    holdScreenSaver();
    if (m_delegate)
        m_delegate->willResignActive();
    Q_EMIT resignedActive();
}

void Application::enterBackground()
{
    resignActive();
    m_background = true;
    if (m_delegate)
        m_delegate->didEnterBackground();
}

void Application::enterForeground()
{
    m_background = false;
    if (m_delegate)
        m_delegate->willEnterForeground();
    becomeActive();
}

void Application::terminate()
{
    if (m_delegate)
        m_delegate->willTerminate();
}

void Application::followSystemState()
{
    if (m_following)
        return;
    m_following = true;
    if (m_keyWindow)
        m_keyWindow->installEventFilter(this);
}

bool Application::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_keyWindow) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            followKeyWindow();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void Application::followKeyWindow()
{
    // Before the launch has run, the window showing for the first time is part of it.
    Window *window = keyWindow();
    if (!m_launched || !window)
        return;
    const bool onScreen = window->isVisible() && !window->isMinimized();
    if (!onScreen && !m_background)
        enterBackground();
    else if (onScreen && m_background)
        enterForeground();
}

bool Application::handleOpenURL(const QUrl &url, const QString &sourceApplication)
{
    return m_delegate && m_delegate->openURL(url, sourceApplication);
}

bool Application::openURL(const QUrl &url)
{
    m_opened << url;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCWarning(lcQelux) << "not opening a page that is not http or https:" << url.toDisplayString();
        return false;
    }
    if (!m_opensExternally)
        return true;
    return QDesktopServices::openUrl(url);
}

Window *Application::keyWindow() const
{
    return qobject_cast<Window *>(m_keyWindow);
}

void Application::setKeyWindow(Window *window)
{
    if (m_keyWindow == window)
        return;
    if (m_following && m_keyWindow)
        m_keyWindow->removeEventFilter(this);
    m_keyWindow = window;
    if (m_following && m_keyWindow)
        m_keyWindow->installEventFilter(this);
    if (window && !m_firstFrameDrawn) {
        if (window->hasDrawnFirstFrame())
            firstFrameDrawn();
        else
            connect(window, &Window::firstFrameDrawn, this, &Application::firstFrameDrawn,
                    Qt::UniqueConnection);
    }
}

void Application::afterFirstFrame(std::function<void()> work)
{
    m_afterFirstFrame.push_back(std::move(work));
    if (m_firstFrameDrawn && m_afterFirstFrame.size() == 1)
        QMetaObject::invokeMethod(this, &Application::runAfterFirstFrame, Qt::QueuedConnection);
}

void Application::firstFrameDrawn()
{
    if (m_firstFrameDrawn)
        return;
    m_firstFrameDrawn = true;
    // One more turn of the event loop: what the frame's paint queued (a watcher of the frame) goes first.
    QMetaObject::invokeMethod(this, &Application::runAfterFirstFrame, Qt::QueuedConnection);
}

void Application::runAfterFirstFrame()
{
    std::vector<std::function<void()>> work;
    work.swap(m_afterFirstFrame);
    for (const std::function<void()> &step : work)
        step();
}

void Application::setIdleTimerDisabled(bool disabled)
{
    m_idleTimerDisabled = disabled;
    holdScreenSaver();
}

ScreenSaverInhibitor *Application::screenSaverInhibitor()
{
    if (!m_screenSaver)
        m_screenSaver = std::make_unique<ScreenSaverInhibitor>(QDBusConnection::sessionBus());
    return m_screenSaver.get();
}

void Application::holdScreenSaver()
{
    // Like the phone's idle timer, the flag counts only while the app is in front. Nothing touches the
    // bus until the flag has been set once, and not before the first frame: connecting to the bus costs
    // more than drawing it. What is wanted by then is held then.
    const bool wanted = m_idleTimerDisabled && m_active;
    if (!wanted && !m_screenSaver)
        return;
    if (!m_screenSaver && !m_firstFrameDrawn) {
        if (!m_screenSaverWaits) {
            m_screenSaverWaits = true;
            afterFirstFrame([this] {
                m_screenSaverWaits = false;
                holdScreenSaver();
            });
        }
        return;
    }
    screenSaverInhibitor()->setInhibited(wanted);
}

} // namespace platform
