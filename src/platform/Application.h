#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>

namespace platform {

class Window;

class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching() { return true; }
    virtual void didBecomeActive() {}
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void willTerminate() {}
    // A URL handed to the app by another app; true when it was handled.
    virtual bool openURL(const QUrl &url, const QString &sourceApplication)
    {
        Q_UNUSED(url);
        Q_UNUSED(sourceApplication);
        return false;
    }
};

// The application object: life cycle, the key window, the idle-timer flag and the opening of pages by
// the system.
class Application final : public QObject
{
    Q_OBJECT
public:
    static Application &shared();

    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { m_delegate = std::move(delegate); }
    ApplicationDelegate *delegate() const { return m_delegate.get(); }
    std::shared_ptr<ApplicationDelegate> delegateShared() const { return m_delegate; }

    // didFinishLaunching, then becomeActive.
    bool launch();
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void terminate();
    bool isActive() const { return m_active; }
    // Follows the desktop's window activation (the real app); tests drive the life cycle themselves.
    void followSystemState();

    // A URL handed back by another app; goes to the delegate.
    bool handleOpenURL(const QUrl &url, const QString &sourceApplication = {});

    // Opens a page in the system's browser. Only http and https are opened; everything asked is recorded.
    bool openURL(const QUrl &url);
    QList<QUrl> openedURLs() const { return m_opened; }
    // Tests keep the desktop out of it.
    void setOpensExternally(bool on) { m_opensExternally = on; }

    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
    void setIdleTimerDisabled(bool disabled) { m_idleTimerDisabled = disabled; }

    Window *keyWindow() const;
    void setKeyWindow(Window *window);

Q_SIGNALS:
    void becameActive();
    void resignedActive();

private:
    Application() = default;
    std::shared_ptr<ApplicationDelegate> m_delegate;
    bool m_active = false;
    bool m_launched = false;
    bool m_idleTimerDisabled = false;
    bool m_opensExternally = true;
    QList<QUrl> m_opened;
    QObject *m_keyWindow = nullptr;
};

} // namespace platform
