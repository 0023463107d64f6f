#include "AppDelegate.h"

#include "platform/Application.h"
#include "platform/HttpClient.h"
#include "platform/Keyboard.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "ui/common/QVKeyboard.h"

#include <QApplication>
#include <QCommandLineParser>

#include <unistd.h>

int main(int argc, char *argv[])
{
    // Chromium refuses to start its sandbox as root; only then does the web view run without it.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Web pages share the application's GL contexts; this must be said before the application exists,
    // though the web engine itself is loaded only when a page is first shown.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qelux"));
    QApplication::setOrganizationName(QStringLiteral("qelux"));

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
        qCCritical(lcQelux) << "unknown device" << device << "- known:" << platform::Screen::profileNames();
        return 2;
    }
    platform::Settings &settings = platform::Settings::instance();
    settings.load(parser.value(configOption));
    // Requests carry the user's id and passwords: they go over https, or stay on this machine.
    QString why;
    const QString endpoint = settings.value(QString::fromLatin1(platform::Settings::kEndpoint));
    if (!platform::HttpClient::checkEndpoint(QUrl(endpoint), &why)) {
        qCCritical(lcQelux).noquote() << "qelux: refusing the server endpoint" << endpoint << "-" << why
                                      << "(use https, or http to 127.0.0.1 / localhost)";
        return 2;
    }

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
