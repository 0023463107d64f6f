// The client as main() starts it, up to the first frame of its home screen: writes one line then (with
// whether Qt WebEngine and anything of OpenGL are loaded in the process, and its peak memory so far) and
// quits.

#include "FrameReport.h"

#include "support/ProcessMaps.h"

#include "app/AppDelegate.h"
#include "products/HomeViewController.h"

#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/Keyboard.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/UserDefaults.h"
#include "ui/common/QVKeyboard.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    platform::useSoftwareGraphics();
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

    bench::FirstFrame firstFrame([] {
        return QStringLiteral("frame webengine=%1 opengl=%2 peak_kb=%3")
            .arg(testsupport::isMapped("libQt6WebEngineCore") ? 1 : 0)
            .arg(testsupport::openGLMapped().isEmpty() ? 0 : 1)
            .arg(bench::peakResidentKilobytes());
    });
    delegate->homeViewController()->view()->installEventFilter(&firstFrame);
    return app.exec();
}
