#include "AppDelegate.h"
#include "DataFolderLock.h"
#include "StartupRefusal.h"

#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/HttpClient.h"
#include "platform/Keyboard.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/UserDefaults.h"
#include "ui/common/QVKeyboard.h"

#include <QApplication>
#include <QCommandLineParser>

#include <unistd.h>

int main(int argc, char *argv[])
{
    // Chromium refuses to start its sandbox as root; only then does the web view run without it.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Said before the application exists: nothing is drawn with OpenGL, web pages included.
    platform::useSoftwareGraphics();

    QApplication app(argc, argv);
    platform::installLogFilter();
    QApplication::setApplicationName(QStringLiteral("qelux"));
    QApplication::setOrganizationName(QStringLiteral("qelux"));
    useLogoAsWindowIcon();

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption configOption(QStringLiteral("config"), QStringLiteral("Settings file."),
                                    QStringLiteral("FILE"));
    QCommandLineOption deviceOption(
        QStringLiteral("device"), QStringLiteral("Screen profile, such as 320x568."), QStringLiteral("WxH"));
    parser.addOption(configOption);
    parser.addOption(deviceOption);
    parser.process(app);

    const QString device =
        parser.isSet(deviceOption) ? parser.value(deviceOption) : qEnvironmentVariable("QELUX_DEVICE");
    if (!device.isEmpty() && !platform::Screen::main().setProfile(device)) {
        return StartupRefusal::run(
            QStringLiteral("未知的屏幕尺寸，程序无法启动。"),
            QStringLiteral("未知的屏幕尺寸“%1”，可用的有：%2。")
                .arg(device, platform::Screen::profileNames().join(QStringLiteral(", "))),
            2);
    }
    // One client per data folder: a second one would write its defaults over the first's. Taken before
    // anything in the folder is read, the settings file included.
    if (const int refused = claimDataFolder())
        return refused;

    platform::Settings &settings = platform::Settings::instance();
    settings.load(parser.value(configOption));
    // Requests carry the user's id and passwords: they go over https, or stay on this machine.
    QString why;
    const QString endpoint = settings.value(QString::fromLatin1(platform::Settings::kEndpoint));
    if (!platform::HttpClient::checkEndpoint(QUrl(endpoint), &why)) {
        return StartupRefusal::run(QStringLiteral("服务器地址不安全，程序无法启动。"),
                                   QStringLiteral("服务器地址 %1 不安全：请使用 https，或者本机（127.0.0.1 / "
                                                  "localhost）上的 http。")
                                       .arg(QUrl(endpoint).toDisplayString(QUrl::RemoveUserInfo)),
                                   2);
    }

    // The stored defaults are read once now, an open data folder reported.
    platform::UserDefaults::standard();

    // Screens that move for the keyboard listen for its notices from the first focus on.
    platform::Keyboard::install();
    QVKeyboardFirstResponderNotify::load();

    auto delegate = std::make_shared<AppDelegate>();
    platform::Application &application = platform::Application::shared();
    application.setDelegate(delegate);
    application.followSystemState();
    application.launch();
    const int code = app.exec();
    application.terminate();
    return code;
}
