// The client as main() starts it, up to the first frame of its home screen: writes one line then (with
// whether Qt WebEngine is loaded in the process, and its peak memory so far) and quits.

#include "FrameReport.h"

#include "app/AppDelegate.h"
#include "products/HomeViewController.h"

#include "platform/Application.h"
#include "platform/Keyboard.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/UserDefaults.h"
#include "ui/common/QVKeyboard.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
                std::printf("frame webengine=%d peak_kb=%ld\n", webEngineMapped() ? 1 : 0,
                            bench::peakResidentKilobytes());
                std::fflush(stdout);
                bench::keepMappingsIfAsked();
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
    platform::installLogFilter();
    QApplication::setApplicationName(QStringLiteral("qelux"));
    QApplication::setOrganizationName(QStringLiteral("qelux"));
    platform::Settings::instance().load();
    // The everyday launch: the first-launch guide was seen long ago.
    if (!platform::UserDefaults::standard().boolValue(QStringLiteral("showGuide"))) {
        platform::UserDefaults::standard().setBool(QStringLiteral("showGuide"), true);
        platform::UserDefaults::standard().synchronize();
    }
    platform::Keyboard::install();
    QVKeyboardFirstResponderNotify::load();

    auto delegate = std::make_shared<AppDelegate>();
    platform::Application &application = platform::Application::shared();
    application.setDelegate(delegate);
    application.followSystemState();
    application.launch();

    FirstFrame firstFrame;
    delegate->homeViewController()->view()->installEventFilter(&firstFrame);
    return app.exec();
}
