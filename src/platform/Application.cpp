#include "Application.h"

#include "Log.h"
#include "Window.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>

namespace platform {

Application &Application::shared()
{
    static Application *application = new Application;
    return *application;
}

bool Application::launch()
{
    if (m_launched)
        return true;
    m_launched = true;
    const bool ok = m_delegate ? m_delegate->didFinishLaunching() : true;
    becomeActive();
    return ok;
}

void Application::becomeActive()
{
    if (m_active)
        return;
    m_active = true;
    if (m_delegate)
        m_delegate->didBecomeActive();
    Q_EMIT becameActive();
}

void Application::resignActive()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_delegate)
        m_delegate->willResignActive();
    Q_EMIT resignedActive();
}

void Application::enterBackground()
{
    resignActive();
    if (m_delegate)
        m_delegate->didEnterBackground();
}

void Application::enterForeground()
{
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
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui)
        return;
    connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (!m_launched)
            return;
        if (state == Qt::ApplicationActive)
            enterForeground();
        else if (m_active)
            enterBackground();
    });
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
    m_keyWindow = window;
}

} // namespace platform
