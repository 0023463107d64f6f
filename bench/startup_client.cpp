// The client as main() starts it, up to the first frame of its home screen: writes one line then (with
// whether Qt WebEngine is loaded in the process) and quits.

#include "app/AppDelegate.h"
#include "products/HomeViewController.h"

#include "platform/Application.h"
#include "platform/Settings.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

class FirstFrame final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] {
                std::printf("frame webengine=%d\n", webEngineMapped() ? 1 : 0);
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qelux"));
    platform::Settings::instance().load();
    // The everyday launch: the first-launch guide was seen long ago.
    if (!platform::UserDefaults::standard().boolValue(QStringLiteral("showGuide"))) {
        platform::UserDefaults::standard().setBool(QStringLiteral("showGuide"), true);
        platform::UserDefaults::standard().synchronize();
    }

    auto delegate = std::make_shared<AppDelegate>();
    platform::Application &application = platform::Application::shared();
    application.setDelegate(delegate);
    application.followSystemState();
    application.launch();

    FirstFrame firstFrame;
    delegate->homeViewController()->view()->installEventFilter(&firstFrame);
    return app.exec();
}
