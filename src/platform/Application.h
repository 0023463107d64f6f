#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class ScreenSaverInhibitor;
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
    ~Application() override;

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
    bool isInBackground() const { return m_background; }
    // Follows the key window (the real app; tests drive the life cycle themselves or call this): minimised
    // or hidden, the app goes to the background; shown again, it comes to the foreground and becomes
    // active. Another window taking the keyboard focus changes nothing.
    void followSystemState();

    // A URL handed back by another app; goes to the delegate.
    bool handleOpenURL(const QUrl &url, const QString &sourceApplication = {});

    // Opens a page in the system's browser. Only http and https are opened; everything asked is recorded.
    bool openURL(const QUrl &url);
    QList<QUrl> openedURLs() const { return m_opened; }
    // Tests keep the desktop out of it.
    void setOpensExternally(bool on) { m_opensExternally = on; }

    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
    // While the idle timer is off and the app is active, the desktop's screen saver is held off.
    void setIdleTimerDisabled(bool disabled);
    // Created on first use, on the session bus.
    ScreenSaverInhibitor *screenSaverInhibitor();

    // Runs work that the first frame does not need once the key window has drawn it, after whatever that
    // frame queued; at once (queued) when it has been drawn already.
    void afterFirstFrame(std::function<void()> work);
    // A key window has drawn its first frame in this run.
    bool hasDrawnFirstFrame() const { return m_firstFrameDrawn; }

    Window *keyWindow() const;
    void setKeyWindow(Window *window);

Q_SIGNALS:
    void becameActive();
    void resignedActive();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Application();
    void followKeyWindow();
    void holdScreenSaver();
    void firstFrameDrawn();
    void runAfterFirstFrame();

    std::shared_ptr<ApplicationDelegate> m_delegate;
    bool m_active = false;
    bool m_background = false;
    bool m_launched = false;
    bool m_following = false;
    bool m_idleTimerDisabled = false;
    bool m_opensExternally = true;
    QList<QUrl> m_opened;
    QObject *m_keyWindow = nullptr;
    std::unique_ptr<ScreenSaverInhibitor> m_screenSaver;
    bool m_firstFrameDrawn = false;
    bool m_screenSaverWaits = false;
    std::vector<std::function<void()>> m_afterFirstFrame;
};

} // namespace platform
