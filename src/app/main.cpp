#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/Window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>

int main(int argc, char *argv[])
{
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
    platform::Settings::instance().load(parser.value(configOption));

    platform::Window window;
    auto *label = new QLabel(QStringLiteral("Qelux"), &window);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(window.rect());
    window.makeKeyAndVisible();
    return app.exec();
}
